#pragma once

#include "platform/forms.h"

#include <QDialog>

class QCloseEvent;
class QWidget;

// The window contract for a window class: mixed in beside its Qt class
// (class frmX : public QDialog, public FormWindow), given the window itself.
//
// A loaded window is listed in the window registry. Unloading is idempotent and never deletes inside the call:
// the window leaves the registry, formUnload runs once, the window hides (a dialog through done(), which ends a
// running exec()) and a window that owns itself is deleted later. So a window may unload from inside its own
// handler, and a refresh pass may unload a dialog whose exec() is running. A close that the user starts (the
// close box, or close() from the window's own code) first asks formQueryUnload, then unloads the same way.
class FormWindow : public Form {
public:
    explicit FormWindow(QWidget* window);
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    // Enters the registry; again after an unload, for a window that is shown anew.
    void loadForm();
    // Unloads the window; a dialog ends with the given result.
    void unloadForm(int result = QDialog::Rejected);
    bool isLoaded() const { return m_loaded; }

    void formClose() override { unloadForm(); }

protected:
    // For a window made with new: its unload ends with deleteLater.
    void setDeleteOnUnload(bool on) { m_deleteOnUnload = on; }
    // Asked when the user or the window's own close() closes it; false keeps the window loaded and shown.
    virtual bool formQueryUnload() { return true; }
    // Runs once for every unload, before the window hides.
    virtual void formUnload() {}

private:
    friend class CloseWatcher;
    // The window received a close event while loaded; true when the event is dealt with.
    bool closeRequested(QCloseEvent* event);

    QWidget* m_window;
    QObject* m_watcher;
    bool m_loaded = false;
    bool m_deleteOnUnload = false;
    bool m_closing = false;
};
