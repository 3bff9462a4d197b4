#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "spreadsheet/xls/read/RecordReader.h"

namespace xls {

// The records of a whole stream by number, at four bytes a record: the offset of each
// record's header, its type and body read from the stream when asked for. The stream must
// outlive the index.
class RecordIndex {
public:
    // Nothing for a stream that ForEachRecord does not read whole, or one of 4 GiB or more
    // (BIFF offsets have 32 bits).
    static std::optional<RecordIndex> Of(std::string_view stream);

    std::size_t size() const { return offsets_.size(); }
    std::size_t streamSize() const { return stream_.size(); }
    RecordView operator[](std::size_t index) const;

private:
    explicit RecordIndex(std::string_view stream) : stream_(stream) {}

    std::string_view stream_;
    std::vector<std::uint32_t> offsets_;
};

}  // namespace xls
