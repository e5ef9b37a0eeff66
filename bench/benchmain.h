#pragma once

#include <QCoreApplication>
#include <benchmark/benchmark.h>

// Runs the file's benchmarks with an application object, which the database drivers need.
inline int runBenchmarksWithApplication(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
