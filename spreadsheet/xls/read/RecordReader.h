#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "spreadsheet/files/LittleEndian.h"

namespace xls {

using files::Le16;
using files::Le32;

// One record of a BIFF stream as read: its type, the stream offset of its header, its body.
struct RecordView {
    std::uint16_t type;
    std::size_t offset;
    std::string_view body;
};

// Calls `visit` with each whole record from the start of the stream, up to the first record of
// type 0, which no BIFF5 or BIFF8 stream holds: writers fill the stream after its last record
// with zero bytes, which read as such records. Returns false when the stream ends inside a
// record (a cut or damaged stream) or when anything but zero bytes follows a record of type 0.
template <typename Visit>
bool ForEachRecord(std::string_view stream, Visit&& visit) {
    std::size_t at = 0;
    while (at + 4 <= stream.size()) {
        const auto type = std::uint16_t(Le16(stream, at));
        const std::size_t size = Le16(stream, at + 2);
        if (type == 0 || at + 4 + size > stream.size()) break;
        visit(RecordView{type, at, stream.substr(at + 4, size)});
        at += 4 + size;
    }
    return stream.find_first_not_of('\0', at) == std::string_view::npos;
}

// The stream up to the end of its last whole record, for a stream cut at any byte.
inline std::string_view WholeRecords(std::string_view stream) {
    std::size_t end = 0;
    ForEachRecord(stream,
                  [&](const RecordView& record) { end = record.offset + 4 + record.body.size(); });
    return stream.substr(0, end);
}

}  // namespace xls
