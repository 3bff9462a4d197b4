#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "spreadsheet/model/CellFormats.h"
#include "spreadsheet/model/TextStore.h"
#include "spreadsheet/model/Worksheet.h"

namespace sheet {

// A workbook: its worksheets, the file it was opened from or last saved to, and whether it
// changed since. Its worksheets share one table of cell formats and one store of texts. An observer
// hears of every change (the window coalesces its redraws).
class Workbook {
public:
    static constexpr int MaxSheets = 255;

    Workbook() = default;
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Appends a worksheet named "Лист<n>" (or `name`); raises EOleException past MaxSheets.
    Worksheet& addSheet(std::string name = {});
    int sheetCount() const { return int(sheets_.size()); }
    Worksheet& sheet(int index);  // from 0
    const Worksheet& sheet(int index) const;

    const std::string& fileName() const { return fileName_; }  // empty: never saved
    void setFileName(std::string path) { fileName_ = std::move(path); }
    bool isChanged() const { return changed_; }
    void setChanged(bool changed) { changed_ = changed; }

    // The cell formats of every worksheet; a cell refers to its format by index.
    const CellFormats& formats() const { return formats_; }
    CellFormats& formats() { return formats_; }
    TextStore& texts() { return texts_; }
    const TextStore& texts() const { return texts_; }

    void setObserver(std::function<void()> observer) { observer_ = std::move(observer); }
    void notifyChanged();

private:
    CellFormats formats_;
    TextStore texts_;
    std::vector<std::unique_ptr<Worksheet>> sheets_;
    std::string fileName_;
    bool changed_ = false;
    std::function<void()> observer_;
};

}  // namespace sheet
