#pragma once

#include <QList>
#include <QString>

class QWidget;

// What the vacation windows share in their look.

// The end of every text that reports a failed write.
inline const QString kVacationTryAgain =
    QStringLiteral("  Please try again.  If the problem persists, please contact your Network Administrator.");

// The pale yellow background of the vacation windows, on the window and the given controls.
void paintVacationColours(QWidget* window, const QList<QWidget*>& controls = {});
// The vacation picture as the window's icon.
void setVacationIcon(QWidget* window);
