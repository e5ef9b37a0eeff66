#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// Controls that the vacation windows share.

// A read-only colour-key box showing its text, at least that many twips wide.
QLineEdit* makeColourKey(QWidget* parent, const char* name, const QString& text, int minWidthTwips);
void paintColourKey(QLineEdit* key, const QColor& back, const QColor& fore);
// A caption in bold 9.75 point.
QLabel* makeBoldLabel(QWidget* parent, const char* name, const QString& text);
