#include "spreadsheet/xls/FreexlStream.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <unordered_set>

#include "spreadsheet/xls/RecordReader.h"
#include "spreadsheet/xls/RecordSink.h"
#include "spreadsheet/xls/SharedStrings.h"
#include "spreadsheet/xls/SharedStringsReader.h"

namespace xls {

namespace {

constexpr std::uint16_t Label = 0x0204;
constexpr std::uint16_t MulRk = 0x00BD;

// A substream: the records from a BOF to its EOF, at the top level of the stream.
struct Substream {
    std::size_t first, end;  // record indices, the BOF and one past the EOF (or the last)
};

std::vector<Substream> TopLevelSubstreams(const std::vector<RecordView>& records) {
    std::vector<Substream> substreams;
    int depth = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].type == rec::Bof) {
            if (depth++ == 0) substreams.push_back({i, records.size()});
        } else if (records[i].type == rec::Eof && depth > 0 && --depth == 0) {
            substreams.back().end = i + 1;
        }
    }
    return substreams;
}

// The rows and columns that freexl gives cells of a sheet's records.
struct Extent {
    std::uint32_t rows = 0, cols = 0;

    void add(const RecordView& record) {
        const std::string_view body = record.body;
        if (body.size() < 4) return;
        std::uint32_t lastCol = Le16(body, 2);
        switch (record.type) {
            case rec::Number:
            case rec::Rk:
            case rec::LabelSst:
            case rec::BoolErr:
            case Label:
                break;
            case MulRk:
                if (body.size() < 12) return;
                lastCol += std::uint32_t(body.size() - 6) / 6 - 1;
                break;
            default:
                return;
        }
        rows = std::max(rows, Le16(body, 0) + 1);
        cols = std::max(cols, lastCol + 1);
    }
};

// DIMENSIONS: BIFF8 first row, last row + 1 (4 each); BIFF5 the same in 2 bytes each; then
// first column, last column + 1 (2 each), reserved (2).
ByteBuffer Dimensions(const Extent& extent, bool biff8) {
    ByteBuffer body;
    if (biff8) {
        body.u32(0);
        body.u32(extent.rows);
    } else {
        body.u16(0);
        body.u16(std::uint16_t(extent.rows));
    }
    body.u16(0);
    body.u16(std::uint16_t(std::min<std::uint32_t>(extent.cols, 0xFFFF)));
    body.u16(0);
    return body;
}

class Rewriter {
public:
    explicit Rewriter(std::vector<RecordView> records) : records_(std::move(records)) {}

    bool run(FreexlStream& result) {
        const std::vector<Substream> substreams = TopLevelSubstreams(records_);
        if (substreams.empty() || substreams[0].first != 0) return false;
        const std::string_view bof = records_[0].body;
        biff8_ = bof.size() >= 2 && Le16(bof, 0) == 0x0600;

        std::unordered_set<std::uint32_t> listed;
        for (std::size_t i = substreams[0].first; i < substreams[0].end; ++i) {
            if (records_[i].type == rec::BoundSheet && records_[i].body.size() >= 4) {
                listed.insert(Le32(records_[i].body, 0));
            }
        }
        if (!globals(substreams[0], result.strings)) return false;
        for (std::size_t s = 1; s < substreams.size(); ++s) {
            if (listed.count(std::uint32_t(records_[substreams[s].first].offset))) {
                sheet(substreams[s]);
            }
        }
        for (const SheetOffset& sheet : sheetOffsets_) {
            auto moved = movedTo_.find(sheet.oldOffset);
            if (moved != movedTo_.end()) out_.patch32(sheet.field, std::uint32_t(moved->second));
        }
        result.stream = out_.take();
        return true;
    }

private:
    struct SheetOffset {
        std::size_t field;
        std::uint32_t oldOffset;
    };

    void copy(const RecordView& record) {
        ByteBuffer body;
        body.raw(record.body);
        out_.record(record.type, body);
    }

    bool globals(const Substream& globals, std::vector<std::string>& strings) {
        bool tableSeen = false;
        for (std::size_t i = globals.first; i < globals.end; ++i) {
            const RecordView& record = records_[i];
            if (record.type == rec::ExtSst) continue;
            if (record.type == rec::Sst) {
                if (tableSeen) return false;
                tableSeen = true;
                std::vector<std::string_view> bodies = {record.body};
                while (i + 1 < globals.end && records_[i + 1].type == rec::Continue) {
                    bodies.push_back(records_[++i].body);
                }
                auto read = ReadSharedStrings(bodies);
                if (!read) return false;
                SharedStrings tokens;
                for (std::size_t index = 0; index < read->size(); ++index) {
                    tokens.add(std::to_string(index));
                }
                tokens.write(out_);
                strings = std::move(*read);
                continue;
            }
            if (record.type == rec::BoundSheet && record.body.size() >= 4) {
                sheetOffsets_.push_back({out_.position() + 4, Le32(record.body, 0)});
            }
            copy(record);
        }
        if (records_[globals.end - 1].type != rec::Eof) WriteEof(out_);
        return true;
    }

    void sheet(const Substream& sheet) {
        Extent extent;
        bool hasDimensions = false;
        int depth = 0;
        for (std::size_t i = sheet.first + 1; i < sheet.end; ++i) {
            const std::uint16_t type = records_[i].type;
            if (type == rec::Bof) ++depth;
            if (depth == 0) {
                hasDimensions = hasDimensions || type == rec::Dimensions;
                extent.add(records_[i]);
            }
            if (type == rec::Eof && depth > 0) --depth;
        }

        movedTo_[records_[sheet.first].offset] = out_.position();
        copy(records_[sheet.first]);
        if (!hasDimensions) out_.record(rec::Dimensions, Dimensions(extent, biff8_));
        bool dimensionsWritten = false;
        depth = 0;
        for (std::size_t i = sheet.first + 1; i < sheet.end; ++i) {
            const RecordView& record = records_[i];
            if (record.type == rec::Bof) ++depth;
            const bool nested = depth > 0;
            if (record.type == rec::Eof && depth > 0) --depth;
            if (nested) continue;
            if (record.type == rec::Dimensions) {
                if (dimensionsWritten) continue;
                dimensionsWritten = true;
            }
            copy(record);
        }
        if (records_[sheet.end - 1].type != rec::Eof) WriteEof(out_);
    }

    std::vector<RecordView> records_;
    bool biff8_ = false;
    RecordSink out_;
    std::unordered_map<std::size_t, std::size_t> movedTo_;  // BOF offset -> new offset
    std::vector<SheetOffset> sheetOffsets_;
};

}  // namespace

std::optional<FreexlStream> MakeFreexlStream(std::string_view stream) {
    std::vector<RecordView> records;
    bool tooLong = false;
    const bool whole = ForEachRecord(stream, [&](const RecordView& record) {
        tooLong = tooLong || record.body.size() > RecordSink::MaxBody;
        records.push_back(record);
    });
    if (!whole || tooLong) return std::nullopt;
    FreexlStream result;
    if (!Rewriter(std::move(records)).run(result)) return std::nullopt;
    return result;
}

std::optional<std::size_t> SharedStringIndex(std::string_view token) {
    std::size_t index = 0;
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), index);
    if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return index;
}

}  // namespace xls
