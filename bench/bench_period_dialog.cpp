// The period dialog as the user opens it: from the click on «Установить» in the shown main
// window until the dialog is shown and its event loop has turned once (then it is closed).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <memory>

#include "app/ColorButton.h"
#include "app/DorudoZivForm.h"
#include "app/ProgramEntry.h"
#include "bench/QtBenchmarkMain.h"
#include "period/SetPeriodForm.h"

namespace {

void BM_PeriodDialogOpen(benchmark::State& state) {
    const std::unique_ptr<TRNF> window = StartProgram();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QElapsedTimer clock;
        double seconds = 0;
        // Queued before the click: it runs at the first turn of the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            seconds = double(clock.nsecsElapsed()) / 1e9;
            auto* dialog = qobject_cast<TSPF*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) state.SkipWithError("no period dialog shown");
            if (dialog) dialog->CancelBClick();
        });
        clock.start();
        window->SPdxfCB->click();
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_PeriodDialogOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksWithQt(argc, argv);
}
