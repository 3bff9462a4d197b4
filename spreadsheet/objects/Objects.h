#pragma once

#include <memory>

#include "automation/Dispatch.h"
#include "spreadsheet/model/Cell.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/objects/Application.h"

// The objects of our spreadsheet component below the application: workbooks, workbook,
// worksheets, worksheet, cells, columns, range, font, interior, borders and border.
namespace spreadsheet {

// A worksheet as the component's objects reach it. The application and the workbook are held,
// so both live while any object reached from them does.
struct SheetRef {
    Handle<Application> app;
    std::shared_ptr<sheet::Workbook> book;
    sheet::Worksheet* sheet;

    // Raises the component's error once the workbook was closed. Every member checks first
    // that the application runs, before it looks up the name.
    void checkOpen() const { app->checkOpen(*book); }
    // True while the application runs and the workbook is its active one.
    bool onActiveBook() const { return app->runsWithActive(*book); }
};

// Late-bound clients ask for a property's value and for a method's result alike, so every
// object of the component answers a call as it answers a get.
class ComponentObject : public Dispatch {
public:
    Variant Call(std::string_view name, VariantArgs args) override { return Get(name, args); }
};

// Changes the format of every cell of the range through `edit`.
template <typename Edit>
void EditRangeFormat(sheet::Worksheet& sheet, const sheet::CellRange& range, Edit&& edit) {
    for (int row = range.row1; row <= range.row2; ++row) {
        for (int col = range.col1; col <= range.col2; ++col)
            sheet.editFormat(row, col, edit);
    }
}

// The format a range shows when it is read: its top-left cell's.
const sheet::CellFormat& TopLeftFormat(const sheet::Worksheet& sheet,
                                       const sheet::CellRange& range);

Handle<Dispatch> MakeWorkbooks(Handle<Application> app);
Handle<Dispatch> MakeWorkbook(Handle<Application> app, std::shared_ptr<sheet::Workbook> book);
Handle<Dispatch> MakeWorksheets(Handle<Application> app, std::shared_ptr<sheet::Workbook> book);
Handle<Dispatch> MakeWorksheet(SheetRef sheet);
Handle<Dispatch> MakeRange(SheetRef sheet, const sheet::CellRange& range);

// The range object that a worksheet's cells give for "Item", kept to be given again: a client
// that fetches a cell for every put has dropped the last before it asks for the next.
class SpareRange {
public:
    // The cell (row, col) as a range object: the spare moved there while no one else holds
    // it, else a new one, which becomes the spare.
    const Handle<Dispatch>& cell(const SheetRef& sheet, int row, int col) {
        if (!free()) return renew(sheet, {row, col, row, col});
        reuse(row, col);
        return object_;
    }
    // True when the spare is there and no one else holds it.
    bool free() const { return object_.use_count() == 1; }
    // The spare, while free, moved to the cell (row, col).
    Dispatch* reuse(int row, int col) {
        *range_ = {row, col, row, col};
        return object_.get();
    }

private:
    const Handle<Dispatch>& renew(const SheetRef& sheet, const sheet::CellRange& range);

    Handle<Dispatch> object_;
    sheet::CellRange* range_ = nullptr;  // the block of cells object_ stands for
};
Handle<Dispatch> MakeFont(SheetRef sheet, const sheet::CellRange& range);
Handle<Dispatch> MakeInterior(SheetRef sheet, const sheet::CellRange& range);
Handle<Dispatch> MakeBorders(SheetRef sheet, const sheet::CellRange& range);

}  // namespace spreadsheet
