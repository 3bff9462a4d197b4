/*
 * Decodes byte strings to UTF-16 and appends them to a record body as BIFF8 strings, one byte per
 * character where the text allows it. Both string writers ask FitsCompressed once and use the
 * answer for the option flag and for PutChars, so the flag agrees with the bytes after it.
 */
#include "spreadsheet/xls/write/UnicodeText.h"

#include <algorithm>
#include <bit>

#include "platform/CodePage.h"

namespace xls {

std::u16string ToUtf16(std::string_view text) {
    std::u16string chars;
    AppendDecoded(text, chars);
    return chars;
}

bool FitsCompressed(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= 0xFF; });
}

void PutChars(ByteBuffer& out, std::u16string_view text, bool compressed) {
    if constexpr (std::endian::native == std::endian::little) {
        if (!compressed) {
            out.raw({reinterpret_cast<const char*>(text.data()), text.size() * 2});
            return;
        }
    }
    char* bytes = out.extend(text.size() * (compressed ? 1 : 2));
    // The cast drops the high byte, so compressed may be set only for a text that FitsCompressed
    // accepts: U+0416 would be stored as 0x16.
    if (compressed) {
        std::transform(text.begin(), text.end(), bytes, [](char16_t c) { return char(c); });
    } else {
        for (char16_t c : text) {
            *bytes++ = char(c);
            *bytes++ = char(c >> 8);
        }
    }
}

void PutUnicodeString(ByteBuffer& out, std::u16string_view text) {
    bool compressed = FitsCompressed(text);
    out.u16(std::uint16_t(text.size()));
    out.u8(compressed ? 0 : 1);
    PutChars(out, text, compressed);
}

void PutShortUnicodeString(ByteBuffer& out, std::u16string_view text) {
    bool compressed = FitsCompressed(text);
    out.u8(std::uint8_t(text.size()));
    out.u8(compressed ? 0 : 1);
    PutChars(out, text, compressed);
}

}  // namespace xls
