#include "vacation/widgets/entryeditor.h"

#include "mainwindow/neighbours.h"
#include "platform/port.h"

namespace {

Port<VacationEntryEditor>& editorPort() {
    static VacationEntryEditor fallback;
    static Port<VacationEntryEditor> installed{fallback};
    return installed;
}

} // namespace

void VacationEntryEditor::formOpenAdd(const QString& strUser, QWidget*) {
    vacationRequests().formOpenAdd(strUser);
}

VacationEntryEditor* setVacationEntryEditor(VacationEntryEditor* editor) {
    return editorPort().install(editor);
}

VacationEntryEditor& vacationEntryEditor() {
    return editorPort().get();
}
