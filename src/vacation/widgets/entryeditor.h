#pragma once

#include <QString>

class QWidget;

// The vacation entry editor as the manager opens it: modal, each call returns when the editor closes. The
// fallback is the program's editor; tests install their own (not owned; nullptr restores the fallback, the
// previous one is given back).
class VacationEntryEditor {
public:
    virtual ~VacationEntryEditor() = default;
    // A new entry for the user shown by that name.
    virtual void formOpenAdd(const QString& strUser, QWidget* parent);
    // The stored entry of that id (W2).
    virtual void formOpenEdit(qint32 lngVSID, QWidget* parent);
};
VacationEntryEditor* setVacationEntryEditor(VacationEntryEditor* editor);
VacationEntryEditor& vacationEntryEditor();
