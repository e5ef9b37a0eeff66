#pragma once

#include "toolkit/widgets/colourkey.h"

#include <QString>

class QLabel;
class QWidget;

// Controls that the vacation windows share, besides the colour keys.

// A caption in bold 9.75 point.
QLabel* makeBoldLabel(QWidget* parent, const char* name, const QString& text);
