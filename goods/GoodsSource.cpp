/*
 * Chooses the import kind for a path by lowering its extension and looking it up in a fixed table.
 */
#include "goods/GoodsSource.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

std::optional<GoodsSource> GoodsSourceOf(const std::string& path) {
    static constexpr std::array<std::pair<const char*, GoodsSource>, 11> extensions{{
        {".txt", GoodsSource::Text},
        {".xls", GoodsSource::Spreadsheet},
        {".xlsx", GoodsSource::Spreadsheet},
        {".ods", GoodsSource::Spreadsheet},
        {".csv", GoodsSource::Spreadsheet},
        {".db", GoodsSource::Database},
        {".dbf", GoodsSource::Database},
        {".mdb", GoodsSource::Database},
        {".accdb", GoodsSource::Database},
        {".sqlite", GoodsSource::Database},
        {".sqlite3", GoodsSource::Database},
    }};
    // The result keeps its dot and starts at the last one: "a.txt.db" gives ".db". A file named
    // just ".txt" has no extension, so it matches nothing.
    std::string extension = std::filesystem::path(path).extension().string();
    // Lowers A to Z only, independent of the locale: ".XLSX" becomes ".xlsx".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    for (const auto& [known, source] : extensions) {
        if (extension == known) return source;
    }
    return std::nullopt;
}
