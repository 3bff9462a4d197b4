#pragma once

#include <string>
#include <string_view>

#include "spreadsheet/xls/RecordSink.h"

namespace xls {

// A text of the workbook as UTF-16. Texts are byte strings: valid UTF-8 is UTF-8, anything
// else Windows-1251, the code page of files made under Russian settings.
std::u16string ToUtf16(std::string_view text);

// Whether every character fits one byte, so the characters may be stored "compressed"
// (the high bytes, all zero, left out).
bool FitsCompressed(std::u16string_view text);

// The characters alone: one byte each when compressed, else UTF-16LE.
void PutChars(ByteBuffer& out, std::u16string_view text, bool compressed);

// XLUnicodeString: character count (2 bytes), option flags (1 byte: bit 0 set for UTF-16LE,
// clear for compressed), the characters. ShortXLUnicodeString has a 1-byte count.
// The caller has checked that the count fits.
void PutUnicodeString(ByteBuffer& out, std::u16string_view text);
void PutShortUnicodeString(ByteBuffer& out, std::u16string_view text);

}  // namespace xls
