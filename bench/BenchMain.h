#pragma once
// The main of the benchmark programs that draw: an offscreen application,
// then every benchmark named on the command line.
#include <QApplication>
#include <QByteArray>
#include <benchmark/benchmark.h>

namespace kvtest {
inline int RunBenchmarksOffscreen(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
} // namespace kvtest
