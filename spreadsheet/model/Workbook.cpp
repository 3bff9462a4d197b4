/*
 * Keeps the worksheets, the changed mark and the history of edits. apply() drops the undone steps,
 * appends the new one and has redo() carry it out, so doing and redoing share one path through
 * put(), while undo() takes a step back the same way. done_ parts the done steps from the undone,
 * and its comparison with savedAt_ tells whether edits have led back to the saved state.
 */
#include "spreadsheet/model/Workbook.h"

#include <new>

#include "platform/Exception.h"

namespace sheet {

Worksheet& Workbook::addSheet(std::string name) {
    if (int(sheets_.size()) >= MaxSheets) {
        throw EOleException("В книге не может быть больше 255 листов");
    }
    if (name.empty()) name = "Лист" + std::to_string(sheets_.size() + 1);
    sheets_.push_back(std::make_unique<Worksheet>(*this, std::move(name)));
    notifyChanged();
    return *sheets_.back();
}

Worksheet& Workbook::sheet(int index) {
    return *sheets_.at(index);
}
const Worksheet& Workbook::sheet(int index) const {
    return *sheets_.at(index);
}

void Workbook::setChanged(bool changed) {
    changed_ = changed;
    if (!changed) savedAt_ = done_;
}

void Workbook::tookMemory(std::size_t bytes) {
    cellBytes_ += bytes;
    // The text store is measured anew, so a call with 0 bytes still checks its growth.
    if (memoryLimit_ && cellBytes_ + texts_.memoryBytes() > *memoryLimit_) throw std::bad_alloc();
}

void Workbook::notifyChanged() {
    changed_ = true;
    if (!applying_) savedAt_.reset();
    if (observer_) observer_();
}

void Workbook::apply(EditStep step) {
    if (step.empty()) return;
    steps_.resize(done_);
    // The saved state was among the steps just dropped. Saved at 3 and undone to 1, two new steps
    // would otherwise bring done_ to 3 and pass for saved.
    if (savedAt_ > done_) savedAt_.reset();
    steps_.push_back(std::move(step));
    redo();
}

const EditStep& Workbook::undo() {
    const EditStep& step = steps_.at(done_ - 1);
    put(step, false);
    --done_;
    changed_ = savedAt_ != done_;
    return step;
}

const EditStep& Workbook::redo() {
    const EditStep& step = steps_.at(done_);
    put(step, true);
    ++done_;
    changed_ = savedAt_ != done_;
    return step;
}

void Workbook::put(const EditStep& step, bool forward) {
    applying_ = true;
    try {
        const std::size_t count = step.cells.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Backwards the cells go in reverse, so a cell listed twice ends with its earliest
            // content.
            const CellChange& change = step.cells[forward ? i : count - 1 - i];
            const CellContent& content = forward ? change.after : change.before;
            Worksheet& target = sheet(change.sheet);
            target.setValue(change.row, change.col, content.value);
            target.editFormat(change.row, change.col,
                              [&](CellFormat& format) { format = content.format; });
        }
        for (const WidthChange& change : step.widths) {
            const std::optional<double>& width = forward ? change.after : change.before;
            Worksheet& target = sheet(change.sheet);
            if (width) {
                target.setColumnWidth(change.col, *width);
            } else {
                target.clearColumnWidth(change.col);
            }
        }
    } catch (...) {
        applying_ = false;
        throw;
    }
    applying_ = false;
}

}  // namespace sheet
