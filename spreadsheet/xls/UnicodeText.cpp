/*
 * Turns text into UTF-16 and writes it to a byte buffer as a character count, a flags byte and the
 * characters, with a count of 16 bits in one form and 8 in the other.
 */
#include "spreadsheet/xls/UnicodeText.h"

#include <algorithm>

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

// Characters go out low byte first. Compressed output drops the high byte, so it needs a text that
// passed FitsCompressed: U+0416 would come out as 0x16.
void PutChars(ByteBuffer& out, std::u16string_view text, bool compressed) {
    char* bytes = out.extend(text.size() * (compressed ? 1 : 2));
    for (char16_t c : text) {
        *bytes++ = char(c);
        if (!compressed) *bytes++ = char(c >> 8);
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
