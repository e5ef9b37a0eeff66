#include "platform/forms.h"

#include <QPointer>

namespace {

struct Entry {
    QPointer<QObject> object;
    Form* form;
};

QList<Entry>& entries() {
    static QList<Entry> list;
    return list;
}

void prune() {
    entries().removeIf([](const Entry& e) { return e.object.isNull(); });
}

} // namespace

namespace forms {

namespace {

// A window may unload while another is called, so each one is checked again before it is called.
void forEachNewestFirst(void (Form::*call)()) {
    const QList<Form*> list = loaded();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (loaded().contains(*it))
            ((*it)->*call)();
}

} // namespace

void add(QObject* object, Form* form) {
    prune();
    for (const Entry& e : entries())
        if (e.form == form)
            return;
    entries().append({object, form});
    QObject::connect(object, &QObject::destroyed, [form] { remove(form); });
}

void remove(Form* form) {
    entries().removeIf([form](const Entry& e) { return e.form == form; });
}

QList<Form*> loaded() {
    prune();
    QList<Form*> out;
    for (const Entry& e : entries())
        out.append(e.form);
    return out;
}

QList<QObject*> loadedObjects() {
    prune();
    QList<QObject*> out;
    for (const Entry& e : entries())
        out.append(e.object.data());
    return out;
}

void refreshAll() {
    // A window may unload while another refreshes, so each one is checked again before it is called.
    for (Form* f : loaded())
        if (loaded().contains(f))
            f->formRefresh();
}

void refreshAllNewestFirst() {
    forEachNewestFirst(&Form::formRefresh);
}

void clockTickAllNewestFirst() {
    forEachNewestFirst(&Form::formClockTick);
}

void closeAll() {
    forEachNewestFirst(&Form::formClose);
}

} // namespace forms
