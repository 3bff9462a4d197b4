#include "spreadsheet/files/XmlReading.h"

#include <algorithm>
#include <charconv>

#include "spreadsheet/files/LoadErrors.h"

namespace sheetfiles {

namespace {

// More attributes than any element of these formats has: the XML reader compares each
// attribute of an element with every other, so an element of a great many would cost the
// square of their number.
constexpr int MaxAttributes = 256;

// The most characters a cell holds: a text's characters past them are read over, not kept,
// so that repeated blanks of a few bytes each never add up to gigabytes.
constexpr qsizetype MaxCellChars = 32767;

void AppendWithin(QString& text, QStringView more) {
    text += more.left(std::max<qsizetype>(0, MaxCellChars - text.size()));
}

// The most attributes any tag of the XML has, counted in one pass over its bytes: the
// "=" signs of a tag outside its quoted values.
int MostAttributes(const std::string& xml) {
    int most = 0, count = 0;
    bool inTag = false;
    char quote = 0;
    for (const char c : xml) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (!inTag) {
            if (c == '<') inTag = true, count = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '=') {
            most = std::max(most, ++count);
        } else if (c == '>') {
            inTag = false;
        }
    }
    return most;
}

}  // namespace

XmlReading::XmlReading(const std::string& bytes, const std::string& path)
    : data_(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()))),
      reader_(data_),
      path_(path) {
    if (MostAttributes(bytes) > MaxAttributes)
        RefuseFile(path_, "в его XML есть элемент с более чем " + std::to_string(MaxAttributes) +
                              " атрибутами");
}

void XmlReading::damaged() const {
    DamagedFile(path_);
}

QXmlStreamReader::TokenType XmlReading::advance() {
    const QXmlStreamReader::TokenType token = reader_.readNext();
    switch (token) {
        case QXmlStreamReader::DTD:
            RefuseFile(path_, "в его XML есть объявление типа документа");
        case QXmlStreamReader::Invalid:
            damaged();
        case QXmlStreamReader::StartElement:
            ++depth_;
            attributes_ = reader_.attributes();
            break;
        case QXmlStreamReader::EndElement:
            --depth_;
            break;
        default:
            break;
    }
    return token;
}

bool XmlReading::nextElement() {
    while (!reader_.atEnd()) {
        if (advance() == QXmlStreamReader::StartElement) return true;
    }
    return false;
}

bool XmlReading::nextElementWithin(int depth) {
    while (!reader_.atEnd()) {
        if (depth_ < depth) return false;
        const QXmlStreamReader::TokenType token = advance();
        if (token == QXmlStreamReader::StartElement) return true;
        if (token == QXmlStreamReader::EndElement && depth_ < depth) return false;
    }
    return false;
}

QStringView XmlReading::attribute(QLatin1StringView localName) const {
    for (const QXmlStreamAttribute& attribute : attributes_) {
        if (attribute.name() == localName) return attribute.value();
    }
    return {};
}

bool XmlReading::hasAttribute(QLatin1StringView localName) const {
    for (const QXmlStreamAttribute& attribute : attributes_) {
        if (attribute.name() == localName) return true;
    }
    return false;
}

QStringView XmlReading::attributeIn(QLatin1StringView namespacePart,
                                    QLatin1StringView localName) const {
    for (const QXmlStreamAttribute& attribute : attributes_) {
        if (attribute.name() == localName && attribute.namespaceUri().contains(namespacePart)) {
            return attribute.value();
        }
    }
    return {};
}

QString XmlReading::text() {
    QString text;
    const int depth = depth_;
    while (!reader_.atEnd()) {
        const QXmlStreamReader::TokenType token = advance();
        if (token == QXmlStreamReader::Characters) AppendWithin(text, reader_.text());
        if (token == QXmlStreamReader::EndElement && depth_ < depth) break;
    }
    return text;
}

QString XmlReading::mixedText() {
    // Blanks a single text:s may stand for: more is no text a cell shows.
    constexpr long long MaxBlanks = 1024;
    QString text;
    const int depth = depth_;
    while (!reader_.atEnd()) {
        const QXmlStreamReader::TokenType token = advance();
        if (token == QXmlStreamReader::Characters) {
            AppendWithin(text, reader_.text());
        } else if (token == QXmlStreamReader::StartElement) {
            if (is(QLatin1StringView("s"))) {
                long long count = 1;
                ParseLong(attribute(QLatin1StringView("c")), count);
                const qsizetype blanks =
                    std::min(qsizetype(std::clamp(count, 1LL, MaxBlanks)),
                             std::max<qsizetype>(0, MaxCellChars - text.size()));
                text += QString(blanks, u' ');
            } else if (is(QLatin1StringView("tab"))) {
                AppendWithin(text, u"\t");
            } else if (is(QLatin1StringView("line-break"))) {
                AppendWithin(text, u"\n");
            }
        } else if (token == QXmlStreamReader::EndElement && depth_ < depth) {
            break;
        }
    }
    return text;
}

void XmlReading::skip() {
    const int depth = depth_;
    while (!reader_.atEnd() && depth_ >= depth)
        advance();
}

namespace {

// The text as Latin-1 characters in `buffer`, blanks around it left out; false when it is
// empty, longer than the buffer or not Latin-1.
template <std::size_t N>
bool latin1(QStringView text, char (&buffer)[N], std::size_t& length) {
    text = text.trimmed();
    if (text.isEmpty() || std::size_t(text.size()) > N) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c > 0x7F) return false;
        buffer[i] = char(c);
    }
    length = std::size_t(text.size());
    return true;
}

}  // namespace

bool ParseLong(QStringView text, long long& value) {
    char buffer[32];
    std::size_t length = 0;
    if (!latin1(text, buffer, length)) return false;
    const auto [end, error] = std::from_chars(buffer, buffer + length, value);
    return error == std::errc() && end == buffer + length;
}

bool ParseDouble(QStringView text, double& value) {
    char buffer[64];
    std::size_t length = 0;
    if (!latin1(text, buffer, length)) return false;
    const char* begin = buffer[0] == '+' ? buffer + 1 : buffer;
    const auto [end, error] = std::from_chars(begin, buffer + length, value);
    return error == std::errc() && end == buffer + length && begin != end;
}

bool ParseBool(QStringView text, bool fallback) {
    if (text == u"1" || text == u"true") return true;
    if (text == u"0" || text == u"false") return false;
    return fallback;
}

}  // namespace sheetfiles
