#pragma once

#include <QStringDecoder>
#include <optional>
#include <string>
#include <string_view>

namespace xls {

// The characters of a BIFF8 string whose option flags byte is at `flagsAt` in the body, as
// UTF-8: `count` characters of one byte each (the high bytes, all zero, left out) or UTF-16LE
// as the flags' bit 0 says, after the counts of formatting runs (bit 3) and of an extension
// (bit 2) where the flags have them. Nothing when they run past the body's end.
std::optional<std::string> Biff8Chars(std::string_view body, std::size_t flagsAt,
                                      std::size_t count);

// The texts of an Excel 95 and older file, one byte a character (two for the lead bytes of
// the East Asian code pages), in the code page its CODEPAGE record names, as UTF-8. A file
// without that record, or naming a code page this system has no table for, is read as
// Windows-1251, the code page of files made under Russian settings.
class CodePageText {
public:
    CodePageText() : CodePageText(1251) {}
    explicit CodePageText(unsigned codePage);

    std::string decode(std::string_view bytes);

private:
    QStringDecoder decoder_;
};

}  // namespace xls
