#pragma once

#include "toolkit/picture.h"

#include <QPixmap>

// The main window's thirteen pictures, 32 by 32: a disc in its status colour for green, red, blue and yellow,
// the multi-coloured logo, and a small drawing for each of the others (a note, a telephone, a sun over the sea
// for vacation, a calendar, an inbox, a log book, a notice board, an administrator's key).
QPixmap picturePixmap(Picture picture);
