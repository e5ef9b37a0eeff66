#pragma once

#include <QColor>
#include <QString>

class QLineEdit;
class QWidget;

// A colour key of a list window: a read-only box, never focused, showing a kind's name in the colours its rows
// get, at least `minWidth` twips wide and wide enough for its text.
QLineEdit* makeColourKey(QWidget* parent, const char* name, const QString& text, int minWidth);
void paintColourKey(QLineEdit* key, const QColor& back, const QColor& fore);
