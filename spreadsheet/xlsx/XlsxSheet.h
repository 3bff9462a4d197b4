#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/files/SerialDate.h"
#include "spreadsheet/files/SheetBuilder.h"
#include "spreadsheet/files/XmlReading.h"
#include "spreadsheet/xlsx/XlsxStyles.h"

namespace xlsx {

// The shared strings: their characters one after another in one run, each text known by where
// it ends, so that millions of short items cost their characters and four bytes each rather
// than a string object each. A package's parts together are far below 4 GB.
class SharedStrings {
public:
    void add(std::string_view text) {
        chars_ += text;
        ends_.push_back(std::uint32_t(chars_.size()));
    }
    std::size_t size() const { return ends_.size(); }
    std::size_t memoryBytes() const {
        return chars_.capacity() + ends_.capacity() * sizeof(std::uint32_t);
    }
    std::string_view operator[](std::size_t i) const {
        const std::uint32_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(chars_).substr(begin, ends_[i] - begin);
    }

private:
    std::string chars_;
    std::vector<std::uint32_t> ends_;
};

// What the cells of every worksheet refer to.
struct XlsxBook {
    SharedStrings sharedStrings;
    XlsxStyles styles;
    sheetfiles::DateSystem dates = sheetfiles::DateSystem::From1900;
};

// Reads one worksheet part into the sheet: cell values (a formula's stored result, none when
// it has none), cell formats, column widths, row heights and merged areas.
void ReadXlsxSheet(sheetfiles::XmlReading& xml, const XlsxBook& book,
                   sheetfiles::SheetBuilder& sheet);

// The shared strings part as plain texts (rich text runs joined, phonetic runs left out).
SharedStrings ReadSharedStrings(sheetfiles::XmlReading& xml);

}  // namespace xlsx
