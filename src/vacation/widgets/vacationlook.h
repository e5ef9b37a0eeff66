#pragma once

#include <QList>
#include <QString>

class QDateEdit;
class QWidget;

// What the vacation windows share in their look.

// The end of every text that reports a failed write.
inline const QString kVacationTryAgain =
    QStringLiteral("  Please try again.  If the problem persists, please contact your Network Administrator.");

// The pale yellow background of the vacation windows, on the window and the given controls.
void paintVacationColours(QWidget* window, const QList<QWidget*>& controls = {});
// The vacation picture as the window's icon.
void setVacationIcon(QWidget* window);
// A date picker with a calendar pop-up, named, showing its date in the long form ("Monday, May 06, 2024") or
// as "mm/dd/yyyy".
QDateEdit* makeDatePicker(QWidget* parent, const char* name, bool bolLongDate);
