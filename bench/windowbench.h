#pragma once

#include "benchdata.h"

#include <QApplication>
#include <QHash>

// Runs the benchmarks of windows as runBenchmarks does, in an application that draws offscreen unless a
// platform is chosen.
inline int runWindowBenchmarks(int& argc, char** argv, void (*after)()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv, after);
}

// One shown window of the kind per benchmark size, made the first time; the caller connects and sets the
// preferences first.
template <class Window> Window& windowFor(int size) {
    static QHash<int, Window*> windows;
    Window*& window = windows[size];
    if (!window) {
        window = new Window;
        window->show();
    }
    return *window;
}
