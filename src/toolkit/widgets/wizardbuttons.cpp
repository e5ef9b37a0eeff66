/*
 * Enables Back, Next and Finish by step, counted from 1, and picks the default button.
 */
#include "toolkit/widgets/wizardbuttons.h"

#include <QPushButton>

void setWizardButtons(qint32 step, qint32 lastStep, QPushButton* back, QPushButton* next, QPushButton* finish) {
    const bool last = step == lastStep;
    back->setEnabled(step > 1);
    next->setEnabled(!last);
    finish->setEnabled(last);
    (last ? finish : next)->setDefault(true);
}
