#pragma once

class QLayout;
class QPushButton;
class QWidget;

// The footer of a list window: its colour keys and hints on the left, and on the right Delete and Open side by
// side above Close, all at the one button size.
void layOutListFooter(QWidget* footer, QLayout* keys, QLayout* hints, QPushButton* cmdDelete, QPushButton* cmdOpen,
                      QPushButton* cmdClose);
