#include "goods/TextImport.h"

#include <utility>

#include "goods/GoodsTextReader.h"
#include "goods/GoodsWriter.h"
#include "platform/Convert.h"
#include "platform/Exception.h"

namespace {

constexpr const char* NoSeparator = "нет разделителя «|» между наименованием и ценой.";

[[noreturn]] void failAtLine(const GoodsTextReader& reader, const char* what) {
    throw EConvertError("Строка " + std::to_string(reader.lineNumber()) +
                        " файла товаров: " + what);
}

// A line that holds text but no "|" before its line break cannot be a record: its text would
// run on into the next line's name.
void requireSeparator(const GoodsTextReader& reader) {
    if (reader.atLineWithoutSeparator()) failAtLine(reader, NoSeparator);
}

}  // namespace

ImportOutcome ImportGoodsText(const std::string& path, Goods& list,
                              const FormatSettings& settings) {
    GoodsTextReader reader(path);
    GoodsWriter writer(list);
    std::string part;
    bool more = false;
    while (!reader.failed() && !reader.onlyBlanksRemain()) {
        if (!writer.hasRoom()) {
            more = true;
            break;
        }
        reader.readPart('|', part);
        requireSeparator(reader);
        reader.skipOne();
        std::string name = Trim(part);
        reader.readPart('\n', part);
        requireSeparator(reader);
        // Past its limit a price part may hold only the blanks that trimming drops. A line
        // that runs on so far without a "|" is one that cannot be a record.
        if (reader.partAtLimit() && !reader.onlyBlanksToLineEnd()) {
            if (!reader.lineHoldsSeparator()) failAtLine(reader, NoSeparator);
            failAtLine(reader, "цена длиннее 255 символов.");
        }
        reader.skipOne();
        writer.add(std::move(name), StrToFloat(Trim(part), settings));
    }
    return writer.finish(more);
}
