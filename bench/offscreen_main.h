#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <benchmark/benchmark.h>
#include <functional>

namespace halvorn {

// What the offscreen platform says of itself on every window shown, and Qt of a root session
// without a runtime folder: noise between the figures, so it is left out and all else passed on.
inline QtMessageHandler benchmarkQtNoiseFilterNext = nullptr;
inline void FilterBenchmarkQtNoise(QtMsgType type, const QMessageLogContext& context,
                                   const QString& message) {
    if (message == QLatin1String("This plugin does not support propagateSizeHints()") ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (benchmarkQtNoiseFilterNext)
        benchmarkQtNoiseFilterNext(type, context, message);
}

// Runs the benchmarks inside a Qt application (App: QGuiApplication for text on pictures,
// QApplication for windows) on the offscreen platform unless one is chosen. `beforeExit` runs
// while the application still exists, to close the windows the benchmarks kept open.
template <typename App>
int RunBenchmarksOffscreen(int argc, char** argv, const std::function<void()>& beforeExit = {}) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // setenv is POSIX only
    benchmarkQtNoiseFilterNext = qInstallMessageHandler(FilterBenchmarkQtNoise);
    int appArgc = 1;
    char* appArgv[] = {argv[0], nullptr};
    App app(appArgc, appArgv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (beforeExit)
        beforeExit();
    benchmark::Shutdown();
    return 0;
}

} // namespace halvorn
