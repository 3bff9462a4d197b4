#pragma once

#include <benchmark/benchmark.h>
#include <QApplication>

#include "platform/ProcessLocale.h"
#include "spreadsheet/objects/Component.h"

// The main of a benchmark program that needs windows: a QApplication (offscreen unless a
// platform is named) and the spreadsheet component registered, then Google Benchmark.
inline int RunBenchmarksWithQt(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseCNumbers();
    RegisterSpreadsheetComponent();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
