/*
 * Turns the text bytes of BIFF records into UTF-8 by two separate paths. Biff8Chars takes the
 * layout from the string's own flags byte and needs no code page. CodePageText holds one decoder,
 * picked when it is built, and passes each older text through it.
 */
#include "spreadsheet/xls/read/BiffText.h"

#include <QString>

#include "spreadsheet/files/LittleEndian.h"

namespace xls {

namespace {

// The name of a CODEPAGE record's code page as ICU knows it.
std::string CodePageName(unsigned codePage) {
    switch (codePage) {
        case 367:
            return "US-ASCII";
        case 1200:
            return "UTF-16LE";
        case 10000:
        case 32768:
            return "macintosh";
        case 32769:  // Excel 2.x to 4.0 name Windows Latin 1 so
            return "windows-1252";
        default:
            if (codePage >= 1250 && codePage <= 1258) return "windows-" + std::to_string(codePage);
            return "cp" + std::to_string(codePage);
    }
}

}  // namespace

std::optional<std::string> Biff8Chars(std::string_view body, std::size_t flagsAt,
                                      std::size_t count) {
    if (flagsAt >= body.size()) return std::nullopt;
    const auto flags = std::uint8_t(body[flagsAt]);
    const std::size_t unit = flags & 0x01 ? 2 : 1;
    // With flagsAt 2 and flags 0x09, characters take two bytes and start at 2 + 1 + 2 = 5.
    const std::size_t start = flagsAt + 1 + (flags & 0x08 ? 2 : 0) + (flags & 0x04 ? 4 : 0);
    // start is tested first, as body.size() - start would wrap around below zero; dividing by unit
    // keeps a large count from overflowing a product.
    if (start > body.size() || count > (body.size() - start) / unit) return std::nullopt;
    std::u16string text(count, u'\0');
    for (std::size_t i = 0; i < count; ++i) {
        text[i] = unit == 2 ? char16_t(files::Le16(body, start + 2 * i))
                            : char16_t(std::uint8_t(body[start + i]));
    }
    return QString::fromUtf16(text.data(), qsizetype(text.size())).toStdString();
}

// Stateless makes each decode stand alone, so a lead byte cut off at one text's end is not joined
// to the next text.
CodePageText::CodePageText(unsigned codePage)
    : decoder_(CodePageName(codePage).c_str(), QStringConverter::Flag::Stateless) {
    if (!decoder_.isValid()) {
        decoder_ = QStringDecoder("windows-1251", QStringConverter::Flag::Stateless);
    }
}

std::string CodePageText::decode(std::string_view bytes) {
    const QString text = decoder_.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return text.toStdString();
}

}  // namespace xls
