#include "spreadsheet/files/XmlReading.h"

#include <QBuffer>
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

// The bytes read in place.
std::unique_ptr<QIODevice> BytesDevice(const std::string& bytes) {
    auto device = std::make_unique<QBuffer>();
    device->setData(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    device->open(QIODevice::ReadOnly);
    return device;
}

}  // namespace

// The part's bytes as the XML reader takes them, a chunk at a time, each looked at first for
// a tag of too many attributes: the "=" signs of a tag outside its quoted values. Such a tag
// ends the bytes before the reader meets it.
class XmlReading::CheckedSource : public QIODevice {
public:
    explicit CheckedSource(std::unique_ptr<QIODevice> source) : source_(std::move(source)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool tooManyAttributes() const { return tooMany_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (tooMany_) return -1;
        const qint64 count = source_->read(data, maxSize);
        for (qint64 i = 0; i < count; ++i)
            look(data[i]);
        return tooMany_ ? -1 : count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void look(char c) {
        if (quote_) {
            if (c == quote_) quote_ = 0;
        } else if (!inTag_) {
            if (c == '<') inTag_ = true, count_ = 0;
        } else if (c == '"' || c == '\'') {
            quote_ = c;
        } else if (c == '=') {
            if (++count_ > MaxAttributes) tooMany_ = true;
        } else if (c == '>') {
            inTag_ = false;
        }
    }

    std::unique_ptr<QIODevice> source_;
    bool inTag_ = false;
    char quote_ = 0;
    int count_ = 0;
    bool tooMany_ = false;
};

XmlReading::XmlReading(const std::string& bytes, const std::string& path)
    : XmlReading(BytesDevice(bytes), path) {}

XmlReading::XmlReading(std::unique_ptr<QIODevice> source, const std::string& path)
    : source_(std::make_unique<CheckedSource>(std::move(source))),
      reader_(source_.get()),
      path_(path) {}

XmlReading::~XmlReading() = default;

void XmlReading::damaged() const {
    DamagedFile(path_);
}

QXmlStreamReader::TokenType XmlReading::advance() {
    const QXmlStreamReader::TokenType token = reader_.readNext();
    switch (token) {
        case QXmlStreamReader::DTD:
            RefuseFile(path_, "в его XML есть объявление типа документа");
        case QXmlStreamReader::Invalid:
            if (source_->tooManyAttributes())
                RefuseFile(path_, "в его XML есть элемент с более чем " +
                                      std::to_string(MaxAttributes) + " атрибутами");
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
