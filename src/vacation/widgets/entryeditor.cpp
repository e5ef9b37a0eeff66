/*
 * Sends the manager's add and edit requests to the installed VacationEntryEditor, whose default
 * methods open the program's own vacation editor.
 */
#include "vacation/widgets/entryeditor.h"

#include "platform/port.h"
#include "vacation/widgets/vacationeditor.h"

namespace {

Port<VacationEntryEditor>& editorPort() {
    // Function statics, built on first use, so a fallback exists before any install or lookup.
    static VacationEntryEditor fallback;
    static Port<VacationEntryEditor> installed{fallback};
    return installed;
}

} // namespace

void VacationEntryEditor::formOpenAdd(const QString& strUser, QWidget* parent) {
    openVacationAdd(strUser, parent);
}

void VacationEntryEditor::formOpenEdit(qint32 lngVSID, QWidget* parent) {
    openVacationEdit(lngVSID, parent);
}

VacationEntryEditor* setVacationEntryEditor(VacationEntryEditor* editor) {
    return editorPort().install(editor);
}

VacationEntryEditor& vacationEntryEditor() {
    return editorPort().get();
}
