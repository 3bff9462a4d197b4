#include "spreadsheet/xls/FreexlStream.h"

#include <charconv>
#include <unordered_map>

#include "spreadsheet/xls/RecordReader.h"
#include "spreadsheet/xls/RecordSink.h"
#include "spreadsheet/xls/SharedStrings.h"
#include "spreadsheet/xls/SharedStringsReader.h"

namespace xls {

std::optional<FreexlStream> MakeFreexlStream(std::string_view stream) {
    std::vector<RecordView> records;
    if (!ForEachRecord(stream, [&](const RecordView& record) { records.push_back(record); })) {
        return std::nullopt;
    }

    FreexlStream result;
    RecordSink out;
    std::unordered_map<std::size_t, std::size_t> movedTo;  // old record offset -> new
    struct SheetOffset {
        std::size_t field;
        std::uint32_t oldOffset;
    };
    std::vector<SheetOffset> sheetOffsets;
    bool tableSeen = false;

    for (std::size_t i = 0; i < records.size(); ++i) {
        const RecordView& record = records[i];
        movedTo[record.offset] = out.position();
        if (record.body.size() > RecordSink::MaxBody) return std::nullopt;
        if (record.type == rec::ExtSst) continue;
        if (record.type == rec::Sst) {
            if (tableSeen) return std::nullopt;
            tableSeen = true;
            std::vector<std::string_view> bodies = {record.body};
            while (i + 1 < records.size() && records[i + 1].type == rec::Continue) {
                bodies.push_back(records[++i].body);
            }
            auto strings = ReadSharedStrings(bodies);
            if (!strings) return std::nullopt;
            SharedStrings tokens;
            for (std::size_t index = 0; index < strings->size(); ++index) {
                tokens.add(std::to_string(index));
            }
            tokens.write(out);
            result.strings = std::move(*strings);
            continue;
        }
        ByteBuffer body;
        body.raw(record.body);
        if (record.type == rec::BoundSheet && record.body.size() >= 4) {
            sheetOffsets.push_back({out.position() + 4, Le32(record.body, 0)});
        }
        out.record(record.type, body);
    }
    for (const SheetOffset& sheet : sheetOffsets) {
        auto moved = movedTo.find(sheet.oldOffset);
        if (moved != movedTo.end()) out.patch32(sheet.field, std::uint32_t(moved->second));
    }
    result.stream = out.take();
    return result;
}

std::optional<std::size_t> SharedStringIndex(std::string_view token) {
    std::size_t index = 0;
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), index);
    if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return index;
}

}  // namespace xls
