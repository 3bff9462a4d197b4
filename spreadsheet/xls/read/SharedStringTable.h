#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace xls {

// The texts of a workbook's shared-string table as read, by index, kept compact: a table of
// millions of short strings costs little more than their bytes. The texts lie one after
// another; each one's length is kept in as few bytes as it needs, and every Step-th string
// marks where its length and its text begin, so a look-up reads at most Step lengths.
class SharedStringTable {
public:
    // Room for `count` strings of `textBytes` bytes in all.
    void reserve(std::size_t count, std::size_t textBytes);
    void add(std::string_view text);
    std::size_t size() const { return count_; }
    // The text of string `index` (below size()).
    std::string_view text(std::size_t index) const;

private:
    static constexpr std::size_t Step = 64;

    std::string texts_;
    std::string lengths_;  // 7 bits a byte, the high bit set on all bytes but a length's last
    std::vector<std::pair<std::size_t, std::size_t>> marks_;  // into lengths_ and texts_
    std::size_t count_ = 0;
};

}  // namespace xls
