#pragma once

#include "toolkit/picture.h"

#include <QObject>
#include <QString>
#include <array>

// What the main window shows of the program's state: the ten status-bar panels, the caption, the icon (which
// the tray icon mirrors), whether the tray icon is there and whether the busy pointer shows. Kept whether a
// main window is up or not; a main window shows it and follows the signals.
class MainView : public QObject {
    Q_OBJECT
public:
    static constexpr int kPanelCount = 10;
    // The panels by number; Date and Time are kept by the status bar itself.
    enum Panel {
        NoteCounts = 1,
        PhoneCounts = 2,
        VacationCounts = 3,
        Stretch = 4,
        Spare = 5,
        Debug = 6,
        Updating = 7,
        Connection = 8,
        Date = 9,
        Time = 10,
    };

    // "" for a number outside 1..10.
    QString panel(int n) const;
    void setPanel(int n, const QString& text);
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    Picture icon() const { return m_icon; }
    void setIcon(Picture picture);
    bool trayShown() const { return m_tray; }
    void setTrayShown(bool shown);
    bool busy() const { return m_busy; }
    void setBusy(bool busy);

    // Everything back to how a new run starts: empty panels, the caption "Brevantix - ", the multi-coloured icon,
    // no tray icon, the default pointer.
    void reset();

signals:
    void panelChanged(int n);
    void captionChanged();
    void iconChanged();
    void trayShownChanged();
    void busyChanged();

private:
    friend MainView& mainView();
    MainView();

    std::array<QString, kPanelCount> m_panels;
    QString m_caption;
    Picture m_icon = Picture::Rainbow;
    bool m_tray = false;
    bool m_busy = false;
};

MainView& mainView();

// The busy pointer while any of these lives (a connect runs a pass inside); the default pointer after the last,
// also when the work failed.
class BusyPointer {
public:
    BusyPointer() { mainView().setBusy(++s_depth > 0); }
    ~BusyPointer() { mainView().setBusy(--s_depth > 0); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    static inline int s_depth = 0;
};
