#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "spreadsheet/model/TextStore.h"
#include "spreadsheet/xls/RecordSink.h"

namespace xls {

// The workbook's shared-string table: every text cell refers to its text by index.
class SharedStrings {
public:
    // The most characters a cell's text may have.
    static constexpr std::size_t MaxChars = 32767;

    // The index of `text` (a non-empty byte string of the workbook), adding it on first use.
    // Raises FormatLimitError for a text above MaxChars characters.
    std::uint32_t add(std::string_view text);
    // The same for the text `id` of the workbook's store: a table filled this way keeps one
    // entry a text index and looks no texts up. The text is read when it is new and again
    // when the table is written, so the store must stay as it is till then.
    std::uint32_t add(sheet::TextId id, const sheet::TextStore& texts);

    // SST: total uses (4), unique strings (4), then the strings as XLUnicodeString. A string
    // that does not fit the record goes on in a CONTINUE record, which starts with the option
    // flags byte again; a string's 3-byte header and first character are never split.
    // Then EXTSST: strings per bucket (2), and per bucket its first string's stream offset (4),
    // that string's offset from the start of its record (2), reserved (2).
    void write(RecordSink& sink) const;

private:
    // Looks texts up without making a string of them.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>()(text);
        }
    };

    std::uint32_t append(std::string_view text);

    std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> index_;
    std::vector<std::uint32_t> byTextId_;  // NoIndex where not yet added
    // Every string in the table's order: a view of its key in index_, or of the workbook's
    // store, which stays as it is while the workbook is written. Each is converted to UTF-16
    // once, as it is written.
    std::vector<std::string_view> texts_;
    std::uint32_t uses_ = 0;
};

}  // namespace xls
