#include "spreadsheet/xls/BoolErrCells.h"

#include <algorithm>

#include "spreadsheet/xls/ErrorCodes.h"

namespace xls {

namespace {

constexpr std::uint64_t ErrorBit = 0x80;

std::uint64_t KeyOf(std::uint64_t entry) {
    return entry >> 8;
}

}  // namespace

void BoolErrCells::addBool(std::uint64_t key, bool value) {
    entries_.push_back(key << 8 | (value ? 1 : 0));
}

void BoolErrCells::addError(std::uint64_t key, std::uint8_t code) {
    entries_.push_back(key << 8 | ErrorBit | code);
}

void BoolErrCells::seal() {
    auto byKey = [](std::uint64_t a, std::uint64_t b) { return KeyOf(a) < KeyOf(b); };
    // Cells come in order in the files that writers make; a stable sort of others would take
    // a buffer as large again, so they are sorted by key and value.
    if (!std::is_sorted(entries_.begin(), entries_.end(), byKey)) {
        std::sort(entries_.begin(), entries_.end());
    }
    auto kept = entries_.begin();
    for (auto at = entries_.begin(); at != entries_.end(); ++at) {
        if (at + 1 != entries_.end() && KeyOf(at[1]) == KeyOf(*at)) continue;
        *kept++ = *at;
    }
    entries_.erase(kept, entries_.end());
}

std::optional<sheet::CellValue> BoolErrCells::find(std::uint64_t key) const {
    auto found =
        std::lower_bound(entries_.begin(), entries_.end(), key,
                         [](std::uint64_t entry, std::uint64_t k) { return KeyOf(entry) < k; });
    if (found == entries_.end() || KeyOf(*found) != key) return std::nullopt;
    const auto code = std::uint8_t(*found & 0x7F);
    if (*found & ErrorBit) return sheet::CellValue::Text(ErrorText(code));
    return sheet::CellValue::Bool(code != 0);
}

}  // namespace xls
