#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Controls named by their control names, so that tests find them. Labels show their text as plain text.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& where = {});
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& where = {});

// A tool tip that shows the text as it stands: Qt renders a tip that looks like markup as rich text.
QString plainTip(const QString& text);
