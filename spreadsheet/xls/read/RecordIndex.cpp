/*
 * Finds records by number in a stream it does not own, walking the stream once to check and count,
 * then again to store offsets.
 */
#include "spreadsheet/xls/read/RecordIndex.h"

namespace xls {

std::optional<RecordIndex> RecordIndex::Of(std::string_view stream) {
    if (stream.size() > 0xFFFFFFFFu) return std::nullopt;
    std::size_t count = 0;
    if (!ForEachRecord(stream, [&](const RecordView&) { ++count; })) return std::nullopt;
    RecordIndex index(stream);
    index.offsets_.reserve(count);
    ForEachRecord(stream, [&](const RecordView& record) {
        index.offsets_.push_back(std::uint32_t(record.offset));
    });
    return index;
}

// index must be below size(). A header at 20 with size 6 gives the body at bytes 24 to 29.
RecordView RecordIndex::operator[](std::size_t index) const {
    const std::size_t at = offsets_[index];
    return RecordView{std::uint16_t(Le16(stream_, at)), at,
                      stream_.substr(at + 4, Le16(stream_, at + 2))};
}

}  // namespace xls
