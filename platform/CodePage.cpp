#include "platform/CodePage.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// The upper halves of the two Cyrillic code pages: entry i is the character of byte 128 + i.
const char16_t kCp1251[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

const char16_t kCp866[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

char16_t* decodeTable(std::string_view bytes, const char16_t (&table)[128], char16_t* out) {
    for (unsigned char c : bytes) {
        *out++ = c < 128 ? char16_t(c) : table[c - 128];
    }
    return out;
}

QString decodeTable(std::string_view bytes, const char16_t (&table)[128]) {
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    decodeTable(bytes, table, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

// Whether the eight bytes of `word` (in memory order) are four two-byte sequences: each a lead
// byte 0xC2..0xDF followed by a continuation byte, as Cyrillic letters are.
bool fourTwoByteSequences(std::uint64_t word) {
    if constexpr (std::endian::native != std::endian::little) return false;
    // Leads are 110xxxxx, continuations 10xxxxxx; a lead of 0xC0 or 0xC1 starts an overlong
    // form, so some bit of its 0x1E must be set.
    const std::uint64_t leadBits = word & 0x001E001E001E001Eull;
    return (word & 0xC0E0C0E0C0E0C0E0ull) == 0x80C080C080C080C0ull &&
           ((leadBits + 0x007F007F007F007Full) & 0x0080008000800080ull) == 0x0080008000800080ull;
}

char32_t twoByteCode(unsigned char lead, unsigned char next) {
    return char32_t(lead & 0x1F) << 6 | (next & 0x3F);
}

// Reads `bytes` as UTF-8, giving `take` the code of each character of the valid prefix in
// turn. Returns the length of that prefix when the rest is only an incomplete sequence at the
// very end; std::string_view::npos when the bytes are not UTF-8 (`take` may have had some
// characters by then). A text whose only non-ASCII byte is a lone lead byte at its end is
// Windows-1251 ("1\xEB" is "1л"): a cut UTF-8 text shows complete sequences before the cut.
template <typename Take>
size_t readUtf8(std::string_view bytes, Take&& take) {
    const auto byte = [&bytes](size_t at) { return static_cast<unsigned char>(bytes[at]); };
    size_t i = 0;
    bool sawSequence = false;
    while (i < bytes.size()) {
        // Runs of ASCII go eight bytes at a time, and so do runs of two-byte sequences
        // (Cyrillic); a single two-byte sequence goes at once.
        if (std::uint64_t word; i + sizeof word <= bytes.size()) {
            std::memcpy(&word, bytes.data() + i, sizeof word);
            if ((word & 0x8080808080808080ull) == 0) {
                for (size_t k = 0; k < sizeof word; ++k)
                    take(char32_t(byte(i + k)));
                i += sizeof word;
                continue;
            }
            if (fourTwoByteSequences(word)) {
                for (size_t k = 0; k < sizeof word; k += 2)
                    take(twoByteCode(byte(i + k), byte(i + k + 1)));
                i += sizeof word;
                sawSequence = true;
                continue;
            }
        }
        unsigned char c = byte(i);
        size_t length;
        char32_t minimum;
        if (c < 0x80) {
            take(char32_t(c));
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF && i + 1 < bytes.size() && (byte(i + 1) & 0xC0) == 0x80) {
            take(twoByteCode(c, byte(i + 1)));
            i += 2;
            sawSequence = true;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            minimum = 0x10000;
        } else {
            return std::string_view::npos;
        }
        char32_t code = c & (0x7F >> length);
        size_t k = 1;
        for (; k < length && i + k < bytes.size(); ++k) {
            unsigned char next = byte(i + k);
            if ((next & 0xC0) != 0x80) return std::string_view::npos;
            code = (code << 6) | (next & 0x3F);
        }
        if (k < length) return sawSequence ? i : std::string_view::npos;
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return std::string_view::npos;
        }
        take(code);
        i += length;
        sawSequence = true;
    }
    return i;
}

size_t utf8Length(std::string_view bytes) {
    return readUtf8(bytes, [](char32_t) {});
}

// Decodes `bytes` by the code-page rule into `out`, which has room for bytes.size() units, in
// one pass over UTF-8; without a byte order mark at the start, as Qt reads UTF-8.
char16_t* decodeBytes(std::string_view bytes, char16_t* out) {
    char16_t* end = out;
    const size_t valid = readUtf8(bytes, [&end](char32_t code) {
        if (code >= 0x10000) {
            code -= 0x10000;
            *end++ = char16_t(0xD800 + (code >> 10));
            *end++ = char16_t(0xDC00 + (code & 0x3FF));
        } else {
            *end++ = char16_t(code);
        }
    });
    if (valid == std::string_view::npos) return decodeTable(bytes, kCp1251, out);
    if (end != out && *out == 0xFEFF) end = std::copy(out + 1, end, out);
    return end;
}

}  // namespace

QString Cp1251ToUnicode(std::string_view bytes) {
    return decodeTable(bytes, kCp1251);
}

QString Cp866ToUnicode(std::string_view bytes) {
    return decodeTable(bytes, kCp866);
}

QString DecodeBytes(std::string_view bytes) {
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    auto* begin = reinterpret_cast<char16_t*>(text.data());
    text.truncate(qsizetype(decodeBytes(bytes, begin) - begin));
    return text;
}

void AppendDecoded(std::string_view bytes, std::u16string& out) {
    const std::size_t start = out.size();
    out.resize(start + bytes.size());
    out.resize(start + DecodeBytesTo(bytes, out.data() + start));
}

std::size_t DecodeBytesTo(std::string_view bytes, char16_t* out) {
    return std::size_t(decodeBytes(bytes, out) - out);
}

std::string BytesToUtf8(std::string_view bytes) {
    std::string converted;
    const std::string_view text = Utf8View(bytes, converted);
    return text.data() == converted.data() ? converted : std::string(text);
}

size_t Utf8CharactersLength(std::string_view bytes, size_t count) {
    size_t length = 0;
    size_t taken = 0;
    const size_t valid = readUtf8(bytes, [&](char32_t code) {
        if (taken == count) return;
        ++taken;
        length += code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    });
    return valid == std::string_view::npos ? valid : length;
}

std::string_view Utf8View(std::string_view bytes, std::string& converted) {
    size_t valid = utf8Length(bytes);
    if (valid != std::string_view::npos) return bytes.substr(0, valid);
    converted = Cp1251ToUnicode(bytes).toStdString();
    return converted;
}

std::string UnicodeToCp1251(const QString& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (QChar ch : text) {
        char16_t u = ch.unicode();
        if (u < 128) {
            bytes += char(u);
            continue;
        }
        char found = '?';
        for (int i = 0; i < 128; ++i) {
            if (kCp1251[i] == u) {
                found = char(128 + i);
                break;
            }
        }
        bytes += found;
    }
    return bytes;
}
