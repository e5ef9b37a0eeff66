#pragma once

#include "mainwindow/mainmenus.h"

#include <QHash>
#include <QSet>
#include <QString>

// A main window's menus without a window: keeps each item's enabled and visible state and caption, installs
// itself while it lives, and knows only the items it was given (every other name fails, as on a window that
// lacks the item).
class MenuRecorder : public MainMenus {
public:
    struct Item {
        bool enabled = true;
        bool visible = true;
        QString caption;
    };

    explicit MenuRecorder(const QStringList& names);
    ~MenuRecorder() override;
    MenuRecorder(const MenuRecorder&) = delete;
    MenuRecorder& operator=(const MenuRecorder&) = delete;

    bool setItemEnabled(const QString& name, bool enabled) override;
    bool setItemVisible(const QString& name, bool visible) override;
    bool setItemCaption(const QString& name, const QString& caption) override;

    bool enabled(const QString& name) const { return items.value(name).enabled; }
    bool visible(const QString& name) const { return items.value(name).visible; }
    QString caption(const QString& name) const { return items.value(name).caption; }
    void setAll(bool enabled);

    QHash<QString, Item> items;
    QSet<QString> missing; // names asked for that the recorder does not have
};

// The control names of every item the settings switch.
QStringList settingsMenuItems();
