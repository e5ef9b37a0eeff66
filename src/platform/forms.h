#pragma once

#include <QList>
#include <QObject>

// The window contract: every window in use can redraw itself from the shared recordsets and unload itself.
class Form {
public:
    virtual ~Form() = default;
    virtual void formRefresh() {}
    // A refresh pass that found the data unchanged: only what follows the clock is redrawn.
    virtual void formClockTick() {}
    virtual void formClose() = 0;
};

// The loaded windows in load order. A window registers itself when it loads and leaves the list when its
// object is destroyed, so a window that unloads inside its own handler is never visited again.
namespace forms {

void add(QObject* object, Form* form);
void remove(Form* form);
QList<Form*> loaded();
// The objects of the loaded windows, in the same order.
QList<QObject*> loadedObjects();
// Calls formRefresh on every loaded window, oldest first.
void refreshAll();
// The same, newest first.
void refreshAllNewestFirst();
// Calls formClockTick on every loaded window, newest first.
void clockTickAllNewestFirst();
// Calls formClose on every loaded window, newest first.
void closeAll();

} // namespace forms
