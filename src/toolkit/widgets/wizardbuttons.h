#pragma once

#include <QtGlobal>

class QPushButton;

// The step buttons of a wizard on a step: Back from the second step on, Next before the last step, Finish on
// the last step only, where it is the default button; before it Next is.
void setWizardButtons(qint32 step, qint32 lastStep, QPushButton* back, QPushButton* next, QPushButton* finish);
