#pragma once

#include <QString>
#include <string>
#include <string_view>

// Texts are byte strings. One that is valid UTF-8 is UTF-8; one that is not is Windows-1251.
// An incomplete UTF-8 sequence at the very end (a name cut at a byte limit) is dropped rather
// than reading the whole text as Windows-1251.
QString DecodeBytes(std::string_view bytes);
// The same appended to `out` as UTF-16, without a QString between.
void AppendDecoded(std::string_view bytes, std::u16string& out);
// The same written to `out`, which has room for bytes.size() units; returns how many it wrote.
std::size_t DecodeBytesTo(std::string_view bytes, char16_t* out);
// The same, as UTF-8 bytes.
std::string BytesToUtf8(std::string_view bytes);
// The same without a copy where it can: a view of `bytes` themselves when they are UTF-8, else
// of `converted`, which then holds them converted.
std::string_view Utf8View(std::string_view bytes, std::string& converted);
// The length in bytes of the first `count` characters of `bytes` (of all of them when they hold
// fewer, an incomplete sequence at the very end being no character) when the bytes are UTF-8 by
// the rule above; std::string_view::npos when they are not.
std::size_t Utf8CharactersLength(std::string_view bytes, std::size_t count);

QString Cp1251ToUnicode(std::string_view bytes);
QString Cp866ToUnicode(std::string_view bytes);
// Characters with no Windows-1251 code become '?'.
std::string UnicodeToCp1251(const QString& text);
