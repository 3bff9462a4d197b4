#include "spreadsheet/xls/FreexlStream.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/RecordIndex.h"
#include "spreadsheet/xls/RecordSink.h"
#include "spreadsheet/xls/SharedStringsReader.h"

namespace xls {

namespace {

constexpr std::uint16_t Label = 0x0204;
constexpr std::uint16_t MulRk = 0x00BD;

// A substream: the records from a BOF to its EOF, at the top level of the stream.
struct Substream {
    std::size_t first, end;  // record indices, the BOF and one past the EOF (or the last)
};

// The top-level substreams that start at the first record or at one of the stream offsets
// `listed`, in order; the others are passed over without being kept, however many there are.
std::vector<Substream> TopLevelSubstreams(const RecordIndex& records,
                                          const std::unordered_set<std::uint32_t>& listed) {
    std::vector<Substream> substreams;
    int depth = 0;
    bool kept = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].type == rec::Bof) {
            if (depth++ == 0) {
                kept = i == 0 || listed.count(std::uint32_t(records[i].offset));
                if (kept) substreams.push_back({i, records.size()});
            }
        } else if (records[i].type == rec::Eof && depth > 0 && --depth == 0 && kept) {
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

// The text that stands for shared string `index` in the table freexl reads: as short as it can
// be, in the printable ASCII characters, which read the same in any code page. The index
// counts from 1 in bijective base 94, so that every text stands for one index.
constexpr int TokenBase = '~' - '!' + 1;

std::string Token(std::size_t index) {
    std::string token;
    for (std::size_t n = index + 1; n > 0; n = (n - 1) / TokenBase) {
        token.insert(token.begin(), char('!' + (n - 1) % TokenBase));
    }
    return token;
}

// SST for freexl: total uses and unique strings (4 each), then each string's character count
// (2), flags (1: 8-bit characters) and characters; an empty string stands for itself. The
// strings are a few bytes long, so a record that is full goes on in a CONTINUE record that
// starts with a whole string.
std::string TokenOf(const SharedStringTable& strings, std::size_t index) {
    return strings.text(index).empty() ? std::string() : Token(index);
}

// The bytes WriteTokenTable writes.
std::size_t TokenTableSize(const SharedStringTable& strings) {
    std::size_t size = 4 + 8, body = 8;
    for (std::size_t index = 0; index < strings.size(); ++index) {
        const std::size_t entry = 3 + TokenOf(strings, index).size();
        if (body + entry > RecordSink::MaxBody) {
            size += 4;
            body = 0;
        }
        body += entry;
        size += entry;
    }
    return size;
}

void WriteTokenTable(RecordSink& out, const SharedStringTable& strings) {
    ByteBuffer body;
    body.u32(std::uint32_t(strings.size()));
    body.u32(std::uint32_t(strings.size()));
    std::uint16_t type = rec::Sst;
    for (std::size_t index = 0; index < strings.size(); ++index) {
        const std::string token = TokenOf(strings, index);
        if (body.size() + 3 + token.size() > RecordSink::MaxBody) {
            out.record(type, body);
            body = ByteBuffer();
            type = rec::Continue;
        }
        body.u16(std::uint16_t(token.size()));
        body.u8(0);
        body.raw(token);
    }
    out.record(type, body);
}

// A DIMENSIONS record made for a sheet and an EOF put at its end.
constexpr std::size_t ExtraPerSheet = 4 + 14 + 4;

class Rewriter {
public:
    explicit Rewriter(RecordIndex records) : records_(std::move(records)) {}

    bool run(FreexlStream& result) {
        if (records_.size() == 0 || records_[0].type != rec::Bof) return false;
        const Substream globalsPart = TopLevelSubstreams(records_, {}).front();
        if (!readStrings(globalsPart, result.strings)) return false;
        // The records kept with the tokens in place of the strings, and for each sheet at
        // most a DIMENSIONS and an EOF more: room made once, so the stream is never copied.
        out_.reserve(records_.streamSize() - tableBytes_ + TokenTableSize(result.strings) +
                     ExtraPerSheet * sheet::Workbook::MaxSheets);
        const std::string_view bof = records_[0].body;
        biff8_ = bof.size() >= 2 && Le16(bof, 0) == 0x0600;

        std::unordered_set<std::uint32_t> listed;
        for (std::size_t i = globalsPart.first; i < globalsPart.end; ++i) {
            if (records_[i].type == rec::BoundSheet && records_[i].body.size() >= 4) {
                listed.insert(Le32(records_[i].body, 0));
                if (listed.size() > std::size_t(sheet::Workbook::MaxSheets)) return false;
            }
        }
        globals(globalsPart, result.strings);
        const std::vector<Substream> substreams = TopLevelSubstreams(records_, listed);
        for (std::size_t s = 1; s < substreams.size(); ++s)
            sheet(substreams[s]);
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

    // The one shared-string table of the globals, the SST record and the CONTINUE records
    // after it; false for a second table or a damaged one.
    bool readStrings(const Substream& globals, SharedStringTable& strings) {
        for (std::size_t i = globals.first; i < globals.end; ++i) {
            if (records_[i].type != rec::Sst) continue;
            if (tableEnd_ > 0) return false;
            tableFirst_ = i;
            tableBytes_ += 4 + records_[i].body.size();
            while (i + 1 < globals.end && records_[i + 1].type == rec::Continue)
                tableBytes_ += 4 + records_[++i].body.size();
            tableEnd_ = i + 1;
            auto read = ReadSharedStrings(records_, tableFirst_, tableEnd_);
            if (!read) return false;
            strings = std::move(*read);
        }
        return true;
    }

    void globals(const Substream& globals, const SharedStringTable& strings) {
        for (std::size_t i = globals.first; i < globals.end; ++i) {
            const RecordView record = records_[i];
            if (record.type == rec::ExtSst) continue;
            if (i == tableFirst_ && tableEnd_ > 0) {
                WriteTokenTable(out_, strings);
                i = tableEnd_ - 1;
                continue;
            }
            if (record.type == rec::BoundSheet && record.body.size() >= 4) {
                sheetOffsets_.push_back({out_.position() + 4, Le32(record.body, 0)});
            }
            copy(record);
        }
        if (records_[globals.end - 1].type != rec::Eof) WriteEof(out_);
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
            const RecordView record = records_[i];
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

    RecordIndex records_;
    std::size_t tableFirst_ = 0, tableEnd_ = 0;  // the records of the shared-string table
    std::size_t tableBytes_ = 0;
    bool biff8_ = false;
    RecordSink out_;
    std::unordered_map<std::size_t, std::size_t> movedTo_;  // BOF offset -> new offset
    std::vector<SheetOffset> sheetOffsets_;
};

}  // namespace

std::optional<FreexlStream> MakeFreexlStream(std::string_view stream) {
    std::optional<RecordIndex> records = RecordIndex::Of(stream);
    if (!records) return std::nullopt;
    for (std::size_t i = 0; i < records->size(); ++i) {
        if ((*records)[i].body.size() > RecordSink::MaxBody) return std::nullopt;
    }
    FreexlStream result;
    if (!Rewriter(std::move(*records)).run(result)) return std::nullopt;
    return result;
}

std::optional<std::size_t> SharedStringIndex(std::string_view token) {
    if (token.empty() || token.size() > 5) return std::nullopt;
    std::size_t n = 0;
    for (char c : token) {
        if (c < '!' || c > '~') return std::nullopt;
        n = n * TokenBase + std::size_t(c - '!' + 1);
    }
    return n - 1;
}

}  // namespace xls
