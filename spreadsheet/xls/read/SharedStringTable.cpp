/*
 * Packs strings into one buffer and finds them again by summing the lengths between the nearest
 * mark and the string wanted.
 */
#include "spreadsheet/xls/read/SharedStringTable.h"

namespace xls {

namespace {

std::size_t ReadLength(const std::string& lengths, std::size_t& at) {
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(lengths[at++]);
        length |= std::size_t(byte & 0x7F) << shift;
        if (!(byte & 0x80)) return length;
    }
}

}  // namespace

void SharedStringTable::reserve(std::size_t count, std::size_t textBytes) {
    texts_.reserve(textBytes);
    lengths_.reserve(count);
    marks_.reserve(count / Step + 1);
}

void SharedStringTable::add(std::string_view text) {
    if (count_ % Step == 0) marks_.emplace_back(lengths_.size(), texts_.size());
    std::size_t length = text.size();
    // Low bits go first: 300 is stored as 0xAC, 0x02 and read back as 44 + (2 << 7).
    while (length >= 0x80) {
        lengths_ += char(0x80 | (length & 0x7F));
        length >>= 7;
    }
    lengths_ += char(length);
    texts_.append(text);
    ++count_;
}

// Index 130 starts at mark 2 and skips two lengths. The view points into texts_, so a later add
// may invalidate it.
std::string_view SharedStringTable::text(std::size_t index) const {
    auto [at, start] = marks_[index / Step];
    for (std::size_t skip = index % Step; skip > 0; --skip) {
        start += ReadLength(lengths_, at);
    }
    return std::string_view(texts_).substr(start, ReadLength(lengths_, at));
}

}  // namespace xls
