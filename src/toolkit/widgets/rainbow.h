#pragma once

#include <QPixmap>

// The program's 32 by 32 logo (a disc in four coloured quarters), the picture of the main window's pctRainbow
// that the splash, the About view and the login dialog show.
QPixmap rainbowPicture();
