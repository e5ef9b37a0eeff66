/*
 * Builds and stores the window layout string described in its header. windowLayoutString walks the
 * loaded forms in load order, keeps those whose frame is visible, and has entryOf produce each
 * one's fields. The helpers read positions from the MDI sub-window frame when there is one, and
 * throw MissingMember when a property or control is missing. Any exception gives up the whole
 * string, and saveWindowLayout then writes nothing.
 */
#include "startup/widgets/windowlayout.h"

#include "db/modBrevantixGets.h"
#include "startup/registryvalues.h"

#include "platform/forms.h"
#include "util/trap.h"

#include <QComboBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QStringList>
#include <QWidget>

namespace {

// Field lists are built with this; a missing member or control ends the whole save.
struct MissingMember {};

// The widget that carries the window's frame: its MDI sub-window when it has one.
const QWidget* frameOf(const QWidget* window) {
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

// Minimised is tested first, so a frame flagged both minimised and maximised reports 1.
int windowState(const QWidget* window) {
    const QWidget* frame = frameOf(window);
    if (frame->isMinimized())
        return 1;
    return frame->isMaximized() ? 2 : 0;
}

qint64 toTwips(const QWidget* window, int pixels) {
    // Converts pixels to twips at 1440 per inch, using the vertical DPI for both axes; at 96 DPI,
    // 150 pixels give 2250. qMax prevents a division by zero, and the 64-bit product cannot
    // overflow.
    return qint64(pixels) * 1440 / qMax(1, window->logicalDpiY());
}

QString member(const QWidget* window, const char* name) {
    bool ok = false;
    // A missing property gives an invalid QVariant, so ok stays false and the save is abandoned.
    const qint64 value = window->property(name).toLongLong(&ok);
    if (!ok)
        throw MissingMember{};
    return QString::number(value);
}

template <typename Control> Control* control(const QWidget* window, const QString& name) {
    auto* found = window->findChild<Control*>(name);
    if (!found)
        throw MissingMember{};
    return found;
}

QString comboText(const QWidget* window, const QString& name) {
    return control<QComboBox>(window, name)->currentText();
}

QStringList entryOf(const QWidget* window, const std::function<qint32(const QString&)>& groupID) {
    const QString name = window->objectName();
    QStringList fields = {name, QString::number(windowState(window))};
    // These five keep their own top and left as properties; every other window is read from its
    // frame's geometry.
    static const QStringList ownPosition = {"frmControlPanel", "frmTable", "frmVacationCalendar", "frmMyMessages",
                                            "frmBulletinBoard"};
    if (!ownPosition.contains(name)) {
        const QWidget* frame = frameOf(window);
        // Top comes before left, the same order the own-position branch uses.
        return fields << QString::number(toTwips(window, frame->y())) << QString::number(toTwips(window, frame->x()));
    }
    fields << member(window, "lngFormTop") << member(window, "lngFormLeft");
    if (name == u"frmTable" || name == u"frmVacationCalendar")
        fields << QString::number(groupID(comboText(window, "cboGroupList")));
    if (name == u"frmTable")
        fields << comboText(window, "cboSortBy") << comboText(window, "cboOrder");
    if (name == u"frmMyMessages") {
        const auto* list = control<QListWidget>(window, "lstDisplay");
        // Fewer than three rows throws instead of reading past the end of the list.
        if (list->count() < 3)
            throw MissingMember{};
        for (int row = 0; row < 3; ++row)
            fields << (list->item(row)->checkState() == Qt::Checked ? "True" : "False");
        fields << comboText(window, "cboSortBy");
    }
    return fields;
}

} // namespace

std::optional<QString> windowLayoutString(const std::function<qint32(const QString&)>& groupID,
                                          bool mainWindowOnScreen) {
    if (!mainWindowOnScreen)
        return std::nullopt;
    try {
        QStringList entries;
        for (Form* form : forms::loaded()) {
            const auto* window = dynamic_cast<const QWidget*>(form);
            // A loaded form that is not a widget abandons the whole layout.
            if (!window)
                throw MissingMember{};
            // A minimised sub-window hides its contents but is still a shown window.
            if (frameOf(window)->isVisible())
                entries << entryOf(window, groupID).join(u'|');
        }
        // With no visible window the result is an empty string, which is still written.
        return entries.join(u'%');
    } catch (...) {
        traceFailure("windowLayoutString");
        return std::nullopt;
    }
}

void saveWindowLayout(bool mainWindowOnScreen) {
    if (const auto layout = windowLayoutString(getGroupID, mainWindowOnScreen))
        setRegWindowLayout(*layout);
}
