#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "spreadsheet/model/CellFormats.h"
#include "spreadsheet/model/EditStep.h"
#include "spreadsheet/model/TextStore.h"
#include "spreadsheet/model/Worksheet.h"

namespace sheet {

// A workbook: its worksheets, the file it was opened from or last saved to, and whether it
// changed since. Its worksheets share one table of cell formats and one store of texts. An observer
// hears of every change (the window coalesces its redraws). The user's edits are kept, step by
// step, to be undone and redone.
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
    // The workbook's title (UTF-8), the name a save proposes for it before it has a file.
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    bool isChanged() const { return changed_; }
    // Unchanged marks the workbook as it stands as the one its file holds: undoing or redoing
    // edits back to it leaves the workbook unchanged again.
    void setChanged(bool changed);

    // Makes the step's changes and keeps it as the last step to undo; the steps undone before
    // can no longer be redone.
    void apply(EditStep step);
    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // Takes the last step done back, or makes the last step undone again; the cells they
    // change, for the window to show.
    const EditStep& undo();
    const EditStep& redo();

    // The cell formats of every worksheet; a cell refers to its format by index.
    const CellFormats& formats() const { return formats_; }
    CellFormats& formats() { return formats_; }
    TextStore& texts() { return texts_; }
    const TextStore& texts() const { return texts_; }

    // While a reader fills the workbook from a file: once its cells and texts take more than
    // `bytes` of memory, putting a cell raises std::bad_alloc, which the program reports as
    // memory run out. Nothing lifts the limit.
    void limitMemory(std::optional<std::size_t> bytes) { memoryLimit_ = bytes; }
    // Called by a worksheet whose cells took `bytes` more, or whose text went into the store.
    void tookMemory(std::size_t bytes);

    void setObserver(std::function<void()> observer) { observer_ = std::move(observer); }
    void notifyChanged();

private:
    // Puts the cells of the step as it leaves them, or, backwards, as it found them.
    void put(const EditStep& step, bool forward);

    CellFormats formats_;
    TextStore texts_;
    std::vector<std::unique_ptr<Worksheet>> sheets_;
    std::string fileName_;
    std::string title_;
    bool changed_ = false;
    std::function<void()> observer_;
    std::vector<EditStep> steps_;
    std::size_t done_ = 0;  // the steps done, the rest undone
    // How many steps were done when the workbook was as its file holds it; nothing once a
    // change outside the steps (a client's put) has made it differ from every state they reach.
    std::optional<std::size_t> savedAt_;
    bool applying_ = false;
    std::optional<std::size_t> memoryLimit_;
    std::size_t cellBytes_ = 0;  // what the worksheets' cells took, never less
};

}  // namespace sheet
