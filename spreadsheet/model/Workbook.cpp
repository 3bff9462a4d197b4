/*
 * Adds and looks up worksheets and records changes; an index out of range raises std::out_of_range
 * through at().
 */
#include "spreadsheet/model/Workbook.h"

#include "platform/Exception.h"

namespace sheet {

Worksheet& Workbook::addSheet(std::string name) {
    if (int(sheets_.size()) >= MaxSheets) {
        throw EOleException("В книге не может быть больше 255 листов");
    }
    // The number is the new sheet's position, so the third sheet becomes "Лист3".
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

void Workbook::notifyChanged() {
    changed_ = true;
    // The flag is set first, so the observer already sees the workbook as changed.
    if (observer_) observer_();
}

}  // namespace sheet
