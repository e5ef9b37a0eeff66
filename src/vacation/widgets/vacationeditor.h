#pragma once

#include <QString>
#include <functional>

class QWidget;

// The vacation entry editor (frmVacationAddEdit), a modal dialog; each call returns when it is closed.

// The Add pane with the user preselected ("<select user>" when the name is not listed). A user who is not a full
// administrator can only book for himself.
void openVacationAdd(const QString& strUser, QWidget* parent = nullptr);
// The Edit pane for the schedule entry (W2). Opens only for full administrators; an entry that is no longer
// stored is reported and nothing opens.
void openVacationEdit(qint32 lngVSID, QWidget* parent = nullptr);

// A window that lists the vacation schedule (the vacation manager) registers here to rebuild its list after the
// editor stored, changed or deleted an entry, while it is visible; nullptr unregisters. Without one, the editor
// requeries grsVacationSchedules itself.
void setVacationScheduleChanged(std::function<void()> rebuild);
