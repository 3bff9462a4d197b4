#include "spreadsheet/files/XmlReading.h"

#include <libxml/parser.h>

#include <QBuffer>
#include <algorithm>
#include <charconv>
#include <new>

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

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
}

// Appends the UTF-8 `bytes` to `text` as UTF-16.
void AppendUtf8(QString& text, std::string_view bytes) {
    if (IsAscii(bytes)) {
        text += QLatin1StringView(bytes.data(), qsizetype(bytes.size()));
    } else {
        text += QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    }
}

// The same within the characters of a cell: the parser gives a text a few hundred bytes at a
// time, each piece whole characters.
void AppendUtf8Within(QString& text, std::string_view bytes) {
    if (text.size() >= MaxCellChars) return;
    if (IsAscii(bytes)) {
        const auto room = std::size_t(MaxCellChars - text.size());
        text += QLatin1StringView(bytes.data(), qsizetype(std::min(room, bytes.size())));
    } else {
        AppendWithin(text, QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
    }
}

std::string_view Bytes(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// The bytes read in place.
std::unique_ptr<QIODevice> BytesDevice(const std::string& bytes) {
    auto device = std::make_unique<QBuffer>();
    device->setData(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    device->open(QIODevice::ReadOnly);
    return device;
}

}  // namespace

// The part's bytes as the XML parser takes them, a chunk at a time, each looked at first for
// a tag of too many attributes: the "=" signs of a tag outside its quoted values. Such a tag
// ends the bytes before the parser meets it.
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

// libxml2's push parser over the part: the start elements, end elements and pieces of text
// that one chunk of the part's bytes gives are queued, UTF-8 as the parser gives them, and
// taken one at a time; the next chunk is parsed only once they are all taken, so the queue
// never holds much more than a chunk.
class XmlReading::Parser {
public:
    enum class Failure { None, DocumentType, Damaged };
    struct Event {
        Token token;
        std::size_t at, size;  // the element's local name or the text, in bytes()
        std::size_t firstAttribute, attributes;
    };
    struct RawAttribute {
        std::size_t nameAt, nameSize, uriAt, uriSize, valueAt, valueSize;  // in bytes()
    };

    Parser() {
        xmlSAXHandler handler{};
        handler.initialized = XML_SAX2_MAGIC;
        handler.startElementNs = startElement;
        handler.endElementNs = endElement;
        handler.characters = characters;
        handler.ignorableWhitespace = characters;
        handler.cdataBlock = characters;
        handler.internalSubset = documentType;
        handler.serror = [](void*, xmlErrorPtr) {};
        context_ = xmlCreatePushParserCtxt(&handler, this, nullptr, 0, nullptr);
        if (!context_) throw std::bad_alloc();
        xmlCtxtUseOptions(context_, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    ~Parser() { xmlFreeParserCtxt(context_); }

    // The next event of the part; nullptr at its end, or once the events before a failure
    // have been taken.
    const Event* next(CheckedSource& source) {
        while (next_ == events_.size()) {
            if (ended_ || failure_ != Failure::None) return nullptr;
            events_.clear();
            attributes_.clear();
            bytes_.clear();
            next_ = 0;
            char chunk[ChunkSize];
            // A source that fails ends there, the parser then telling what is missing.
            const qint64 count = std::max<qint64>(0, source.read(chunk, ChunkSize));
            if (source.tooManyAttributes()) {
                failure_ = Failure::Damaged;
                return nullptr;
            }
            ended_ = count == 0;
            xmlParseChunk(context_, chunk, int(count), ended_);
            if (documentType_) {
                failure_ = Failure::DocumentType;
            } else if (!context_->wellFormed || !context_->nsWellFormed) {
                failure_ = Failure::Damaged;
            }
        }
        return &events_[next_++];
    }
    Failure failure() const { return failure_; }
    std::string_view bytes(std::size_t at, std::size_t size) const {
        return std::string_view(bytes_).substr(at, size);
    }
    const RawAttribute& attribute(std::size_t i) const { return attributes_[i]; }

private:
    static constexpr qint64 ChunkSize = 16384;

    static Parser& of(void* self) { return *static_cast<Parser*>(self); }
    std::size_t add(std::string_view text) {
        bytes_ += text;
        return bytes_.size() - text.size();
    }

    static void startElement(void* self, const xmlChar* localName, const xmlChar*, const xmlChar*,
                             int, const xmlChar**, int count, int, const xmlChar** attributes) {
        Parser& parser = of(self);
        const std::string_view name = Bytes(localName);
        parser.events_.push_back({Token::Start, parser.add(name), name.size(),
                                  parser.attributes_.size(), std::size_t(count)});
        // Each attribute is five pointers: local name, prefix, namespace URI, value and its end.
        for (const xmlChar** attribute = attributes; attribute < attributes + 5 * count;
             attribute += 5) {
            const std::string_view local = Bytes(attribute[0]), uri = Bytes(attribute[2]);
            const std::string_view value(reinterpret_cast<const char*>(attribute[3]),
                                         std::size_t(attribute[4] - attribute[3]));
            parser.attributes_.push_back({parser.add(local), local.size(), parser.add(uri),
                                          uri.size(), parser.add(value), value.size()});
        }
    }
    static void endElement(void* self, const xmlChar*, const xmlChar*, const xmlChar*) {
        of(self).events_.push_back({Token::End, 0, 0, 0, 0});
    }
    static void characters(void* self, const xmlChar* text, int size) {
        Parser& parser = of(self);
        const std::string_view piece(reinterpret_cast<const char*>(text), std::size_t(size));
        parser.events_.push_back({Token::Text, parser.add(piece), piece.size(), 0, 0});
    }
    static void documentType(void* self, const xmlChar*, const xmlChar*, const xmlChar*) {
        Parser& parser = of(self);
        parser.documentType_ = true;
        xmlStopParser(parser.context_);
    }

    xmlParserCtxtPtr context_ = nullptr;
    std::vector<Event> events_;
    std::vector<RawAttribute> attributes_;
    std::string bytes_;
    std::size_t next_ = 0;
    bool ended_ = false;
    bool documentType_ = false;
    Failure failure_ = Failure::None;
};

XmlReading::XmlReading(const std::string& bytes, const std::string& path)
    : XmlReading(BytesDevice(bytes), path) {}

XmlReading::XmlReading(std::unique_ptr<QIODevice> source, const std::string& path)
    : source_(std::make_unique<CheckedSource>(std::move(source))),
      parser_(std::make_unique<Parser>()),
      path_(path) {}

XmlReading::~XmlReading() = default;

void XmlReading::damaged() const {
    DamagedFile(path_);
}

XmlReading::Token XmlReading::advance() {
    const Parser::Event* event = parser_->next(*source_);
    if (!event) {
        switch (parser_->failure()) {
            case Parser::Failure::None:
                return Token::EndOfPart;
            case Parser::Failure::DocumentType:
                RefuseFile(path_, "в его XML есть объявление типа документа");
            case Parser::Failure::Damaged:
                if (source_->tooManyAttributes())
                    RefuseFile(path_, "в его XML есть элемент с более чем " +
                                          std::to_string(MaxAttributes) + " атрибутами");
                damaged();
        }
    }
    switch (event->token) {
        case Token::Start: {
            ++depth_;
            nameBytes_ = parser_->bytes(event->at, event->size);
            name_.resize(0);
            AppendUtf8(name_, nameBytes_);
            attributes_.clear();
            attributeBytes_.clear();
            attributeChars_.resize(0);
            for (std::size_t i = event->firstAttribute;
                 i < event->firstAttribute + event->attributes; ++i) {
                const Parser::RawAttribute& raw = parser_->attribute(i);
                Attribute attribute{attributeBytes_.size(),
                                    raw.nameSize,
                                    0,
                                    raw.uriSize,
                                    attributeChars_.size(),
                                    0};
                attributeBytes_ += parser_->bytes(raw.nameAt, raw.nameSize);
                attribute.uriAt = attributeBytes_.size();
                attributeBytes_ += parser_->bytes(raw.uriAt, raw.uriSize);
                AppendUtf8(attributeChars_, parser_->bytes(raw.valueAt, raw.valueSize));
                attribute.valueSize = attributeChars_.size() - attribute.valueAt;
                attributes_.push_back(attribute);
            }
            break;
        }
        case Token::End:
            --depth_;
            break;
        case Token::Text:
            text_ = parser_->bytes(event->at, event->size);
            break;
        case Token::EndOfPart:
            break;
    }
    return event->token;
}

bool XmlReading::nextElement() {
    for (Token token = advance(); token != Token::EndOfPart; token = advance()) {
        if (token == Token::Start) return true;
    }
    return false;
}

bool XmlReading::nextElementWithin(int depth) {
    if (depth_ < depth) return false;
    for (Token token = advance(); token != Token::EndOfPart; token = advance()) {
        if (token == Token::Start) return true;
        if (token == Token::End && depth_ < depth) return false;
    }
    return false;
}

QStringView XmlReading::attribute(QLatin1StringView localName) const {
    const std::string_view wanted(localName.data(), std::size_t(localName.size()));
    for (const Attribute& attribute : attributes_) {
        if (std::string_view(attributeBytes_).substr(attribute.nameAt, attribute.nameSize) ==
            wanted) {
            return QStringView(attributeChars_).mid(attribute.valueAt, attribute.valueSize);
        }
    }
    return {};
}

bool XmlReading::hasAttribute(QLatin1StringView localName) const {
    const std::string_view wanted(localName.data(), std::size_t(localName.size()));
    return std::any_of(attributes_.begin(), attributes_.end(), [&](const Attribute& attribute) {
        return std::string_view(attributeBytes_).substr(attribute.nameAt, attribute.nameSize) ==
               wanted;
    });
}

QStringView XmlReading::attributeIn(QLatin1StringView namespacePart,
                                    QLatin1StringView localName) const {
    const std::string_view wanted(localName.data(), std::size_t(localName.size()));
    const std::string_view part(namespacePart.data(), std::size_t(namespacePart.size()));
    for (const Attribute& attribute : attributes_) {
        const std::string_view bytes(attributeBytes_);
        if (bytes.substr(attribute.nameAt, attribute.nameSize) == wanted &&
            bytes.substr(attribute.uriAt, attribute.uriSize).find(part) != std::string_view::npos) {
            return QStringView(attributeChars_).mid(attribute.valueAt, attribute.valueSize);
        }
    }
    return {};
}

QString XmlReading::text() {
    QString text;
    const int depth = depth_;
    for (Token token = advance(); token != Token::EndOfPart; token = advance()) {
        if (token == Token::Text) AppendUtf8Within(text, text_);
        if (token == Token::End && depth_ < depth) break;
    }
    return text;
}

QString XmlReading::mixedText() {
    // Blanks a single text:s may stand for: more is no text a cell shows.
    constexpr long long MaxBlanks = 1024;
    QString text;
    const int depth = depth_;
    for (Token token = advance(); token != Token::EndOfPart; token = advance()) {
        if (token == Token::Text) {
            AppendUtf8Within(text, text_);
        } else if (token == Token::Start) {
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
        } else if (token == Token::End && depth_ < depth) {
            break;
        }
    }
    return text;
}

void XmlReading::skip() {
    const int depth = depth_;
    while (depth_ >= depth && advance() != Token::EndOfPart) {
    }
}

namespace {

// The text as Latin-1 characters in `buffer`, blanks around it left out; false when it is
// empty, longer than the buffer or not Latin-1.
template <std::size_t N>
bool latin1(QStringView text, char (&buffer)[N], std::size_t& length) {
    // Works on a plain char buffer because std::from_chars does not take UTF-16. Characters above
    // 0x7F are rejected rather than narrowed into some other character.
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

// The whole text must be a number: " 12 " gives 12, while "12.0" and "12x" fail. After a failure
// `value` may already hold the leading digits, so check the result before using it.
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
    // std::from_chars accepts a minus sign but no plus, so "+1.5" is parsed from its second
    // character. It ignores the locale: the decimal sign is a point.
    const char* begin = buffer[0] == '+' ? buffer + 1 : buffer;
    const auto [end, error] = std::from_chars(begin, buffer + length, value);
    return error == std::errc() && end == buffer + length && begin != end;
}

// Matches exactly, without trimming or folding case: "TRUE" and " 1" give the fallback.
bool ParseBool(QStringView text, bool fallback) {
    if (text == u"1" || text == u"true") return true;
    if (text == u"0" || text == u"false") return false;
    return fallback;
}

}  // namespace sheetfiles
