#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Controls named by their control names, so that tests find them. Labels show their text as plain text.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& where = {});
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& where = {});
