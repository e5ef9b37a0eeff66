#pragma once

#include "benchdata.h"

#include <QApplication>

// Runs the benchmarks of windows as runBenchmarks does, in an application that draws offscreen unless a
// platform is chosen.
inline int runWindowBenchmarks(int& argc, char** argv, void (*after)()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv, after);
}
