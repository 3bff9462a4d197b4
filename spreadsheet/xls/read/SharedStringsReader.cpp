#include "spreadsheet/xls/read/SharedStringsReader.h"

#include <QString>
#include <algorithm>

#include "spreadsheet/xls/read/RecordReader.h"

namespace xls {

namespace {

// Reads through the bodies as one sequence that knows where each record ends.
class Cursor {
public:
    Cursor(const RecordIndex& records, std::size_t first, std::size_t end)
        : records_(records), first_(first), count_(end - first) {}

    bool atEnd() {
        while (record_ < count_ && at_ == bodyOf(record_).size()) {
            if (record_ + 1 == count_) return true;
            ++record_;
            at_ = 0;
        }
        return record_ >= count_;
    }

    bool skip(std::size_t count) { return raw(count, nullptr); }

    bool raw(std::size_t count, std::string* out) {
        while (count > 0) {
            if (atEnd()) return false;
            const std::string_view body = bodyOf(record_);
            const std::size_t take = std::min(count, body.size() - at_);
            if (out) out->append(body.substr(at_, take));
            at_ += take;
            count -= take;
        }
        return true;
    }

    // Characters, one byte each or UTF-16LE as the flags say; in each further record a new
    // flags byte comes first.
    bool chars(std::size_t count, bool wide, std::u16string& out) {
        while (count > 0) {
            if (at_ == bodyOf(record_).size()) {
                if (record_ + 1 == count_) return false;
                ++record_;
                if (bodyOf(record_).empty()) return false;
                wide = bodyOf(record_)[0] & 0x01;
                at_ = 1;
                continue;
            }
            const std::string_view body = bodyOf(record_);
            const std::size_t unit = wide ? 2 : 1;
            const std::size_t take = std::min(count, (body.size() - at_) / unit);
            if (take == 0) return false;
            for (std::size_t i = 0; i < take; ++i, at_ += unit) {
                out += wide ? char16_t(Le16(body, at_)) : char16_t(std::uint8_t(body[at_]));
            }
            count -= take;
        }
        return true;
    }

private:
    std::string_view bodyOf(std::size_t record) const { return records_[first_ + record].body; }

    const RecordIndex& records_;
    std::size_t first_, count_;
    std::size_t record_ = 0;
    std::size_t at_ = 8;  // after the two counts of the SST record
};

}  // namespace

std::optional<SharedStringTable> ReadSharedStrings(const RecordIndex& records, std::size_t first,
                                                   std::size_t end) {
    const std::string_view sst = records[first].body;
    if (sst.size() < 8) return std::nullopt;
    const std::uint32_t unique = Le32(sst, 4);
    // Each string takes at least three bytes of the table, whatever count it declares; what
    // the headers leave is about what the texts take as UTF-8.
    std::size_t bytes = 0;
    for (std::size_t record = first; record < end; ++record)
        bytes += records[record].body.size();
    const std::size_t count = std::min<std::size_t>(unique, bytes / 3);
    SharedStringTable strings;
    strings.reserve(count, bytes - 3 * count);
    Cursor cursor(records, first, end);
    for (std::uint32_t i = 0; i < unique && !cursor.atEnd(); ++i) {
        // cch (2), flags (1: bit 0 UTF-16, bit 2 extension, bit 3 formatting runs),
        // [runs (2)], [extension size (4)], characters, [runs, 4 bytes each], [extension].
        std::string header;
        if (!cursor.raw(3, &header)) return std::nullopt;
        const std::size_t count = Le16(header, 0);
        const std::uint8_t flags = std::uint8_t(header[2]);
        std::string extra;
        std::size_t runs = 0, extension = 0;
        if (flags & 0x08) {
            if (!cursor.raw(2, &extra)) return std::nullopt;
            runs = Le16(extra, 0);
        }
        if (flags & 0x04) {
            extra.clear();
            if (!cursor.raw(4, &extra)) return std::nullopt;
            extension = Le32(extra, 0);
        }
        std::u16string text;
        if (!cursor.chars(count, flags & 0x01, text)) return std::nullopt;
        if (!cursor.skip(runs * 4) || !cursor.skip(extension)) return std::nullopt;
        strings.add(QString::fromUtf16(text.data(), qsizetype(text.size())).toStdString());
    }
    return strings;
}

}  // namespace xls
