/*
 * Splits a text file into name and price records with GoodsTextReader and stores them through
 * GoodsWriter.
 */
#include "goods/TextImport.h"

#include "goods/GoodsTextReader.h"
#include "goods/GoodsWriter.h"
#include "platform/Convert.h"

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
        reader.skipOne();
        writer.nextName() = Trim(part);
        reader.readPart('\n', part);
        // On a last line without a line end there is nothing to skip, so the reader becomes
        // failed; the price is still stored, and the loop then ends.
        reader.skipOne();
        writer.nextPrice() = StrToFloat(Trim(part), settings);
        writer.advance();
    }
    return writer.finish(more);
}
