// Cell puts per second: through the automation handle (member look-up, argument conversion,
// the model update) and straight into the workbook model, with the application's window
// hidden and shown (offscreen). The event loop turns every 4096 puts, so a shown window
// refreshes as it would while a client fills it.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "automation/OleObject.h"
#include "bench/QtBenchmarkMain.h"
#include "spreadsheet/objects/Application.h"
#include "spreadsheet/objects/Component.h"

namespace {

constexpr int Rows = 60000;
constexpr int Columns = 5;

class Filling {
public:
    explicit Filling(bool visible) : app_(CreateOleObject("Excel.Application")) {
        app_.put("SheetsInNewWorkbook", 1);
        app_.get("Workbooks").call("Add");
        app_.put("Visible", visible);
        app_.put("DisplayAlerts", false);
    }
    ~Filling() { app_.call("Quit"); }

    OleObject sheet() const { return app_.get("Worksheets").get("Item", 1); }
    sheet::Worksheet& model() const {
        return dynamic_cast<spreadsheet::Application&>(*app_.dispatch()).activeWorkbook()->sheet(0);
    }

    // The next cell, row by row; the event loop turns now and then.
    void advance() {
        if (++col_ > Columns) {
            col_ = 1;
            if (++row_ > Rows) row_ = 1;
        }
        if ((++puts_ & 4095) == 0) QCoreApplication::processEvents();
    }
    int row() const { return row_; }
    int col() const { return col_; }

private:
    OleObject app_;
    int row_ = 1;
    int col_ = 1;
    std::int64_t puts_ = 0;
};

// The cells object held, each put one "Item" and one "Value".
void BM_PutThroughHandle(benchmark::State& state) {
    Filling filling(state.range(0) != 0);
    OleObject cells = filling.sheet().get("Cells");
    for (auto _ : state) {
        cells.get("Item", filling.row(), filling.col()).put("Value", 25.5);
        filling.advance();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PutThroughHandle)->ArgName("visible")->Arg(0)->Arg(1);

// As the notebook writes: "Cells" fetched anew from the sheet for every put.
void BM_PutThroughHandleFromSheet(benchmark::State& state) {
    Filling filling(state.range(0) != 0);
    OleObject sheet = filling.sheet();
    for (auto _ : state) {
        sheet.get("Cells").get("Item", filling.row(), filling.col()).put("Value", 25.5);
        filling.advance();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PutThroughHandleFromSheet)->ArgName("visible")->Arg(0)->Arg(1);

// A goods name, converted by the code-page rule on its way in.
void BM_PutTextThroughHandle(benchmark::State& state) {
    Filling filling(state.range(0) != 0);
    OleObject cells = filling.sheet().get("Cells");
    for (auto _ : state) {
        cells.get("Item", filling.row(), filling.col()).put("Value", "Хлеб пшеничный");
        filling.advance();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PutTextThroughHandle)->ArgName("visible")->Arg(0)->Arg(1);

void BM_PutIntoModel(benchmark::State& state) {
    Filling filling(state.range(0) != 0);
    sheet::Worksheet& sheet = filling.model();
    for (auto _ : state) {
        sheet.setValue(filling.row(), filling.col(), sheet::CellValue::Double(25.5));
        filling.advance();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PutIntoModel)->ArgName("visible")->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksWithQt(argc, argv);
}
