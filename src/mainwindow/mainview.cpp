/*
 * Holds a single MainView, built on the first call to mainView(). Each setter stores its value and
 * emits its signal only when the value changes. reset() goes through those setters, so only values
 * that differ from the defaults emit.
 */
#include "mainwindow/mainview.h"

MainView::MainView() {
    // Before this runs, the members hold the defaults except the empty caption.
    reset();
}

MainView& mainView() {
    static MainView view;
    return view;
}

QString MainView::panel(int n) const {
    // Panels are numbered 1 to 10 and stored at index n - 1; any other number gives an empty
    // string.
    return n >= 1 && n <= kPanelCount ? m_panels[n - 1] : QString();
}

void MainView::setPanel(int n, const QString& text) {
    // A number outside 1..10 is ignored without a signal.
    if (n < 1 || n > kPanelCount || m_panels[n - 1] == text)
        return;
    m_panels[n - 1] = text;
    emit panelChanged(n);
}

void MainView::setCaption(const QString& caption) {
    if (m_caption == caption)
        return;
    m_caption = caption;
    emit captionChanged();
}

void MainView::setIcon(Picture picture) {
    if (m_icon == picture)
        return;
    m_icon = picture;
    emit iconChanged();
}

void MainView::setTrayShown(bool shown) {
    if (m_tray == shown)
        return;
    m_tray = shown;
    emit trayShownChanged();
}

void MainView::setBusy(bool busy) {
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void MainView::reset() {
    for (int n = 1; n <= kPanelCount; ++n)
        setPanel(n, QString());
    setCaption(QStringLiteral("Brevantix - "));
    setIcon(Picture::Rainbow);
    setTrayShown(false);
    setBusy(false);
}
