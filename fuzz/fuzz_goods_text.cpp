// Arbitrary bytes as a goods text file, read by the text import: no crash, no hang, no entry
// written at the list's capacity or beyond, and Count never above it.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "goods/TextImport.h"
#include "platform/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("tetrad-fuzz-goods-" + std::to_string(getpid()) + ".txt"))
                                        .string();
    static Goods list;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    try {
        ImportGoodsText(path, list, FormatSettings::Russian());
    } catch (const EConvertError&) {
        // A price that is not a number ends an import; that is the format's own rule.
    }
    if (list.Count < 0 || list.Count > Goods::Capacity) std::abort();
    return 0;
}
