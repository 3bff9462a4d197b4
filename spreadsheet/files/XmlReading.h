#pragma once

#include <QIODevice>
#include <QString>
#include <QStringView>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sheetfiles {

// Reads one XML part of a package. Elements and attributes are matched by their local names,
// whatever namespace a writer put them in. A part with a document type declaration, or that
// is no well-formed XML, or that has an element of more attributes than any of these formats
// has, raises the component's error naming the file. The part is parsed by libxml2's parser a
// few thousand bytes at a time as the reading goes on, never the whole part at once.
class XmlReading {
public:
    // `bytes` must outlive the reading.
    XmlReading(const std::string& bytes, const std::string& path);
    // The part as `source` gives it, read as the reading goes on: a large part need not be
    // held whole.
    XmlReading(std::unique_ptr<QIODevice> source, const std::string& path);
    ~XmlReading();

    // Moves to the next start element anywhere below the current position; false at the end
    // of the part.
    bool nextElement();
    // Moves to the next start element inside the element that starts at `depth`; false when
    // that element ends.
    bool nextElementWithin(int depth);
    // The depth of the current start element (the root is 1).
    int depth() const { return depth_; }

    bool is(QLatin1StringView localName) const {
        return nameBytes_ == std::string_view(localName.data(), std::size_t(localName.size()));
    }
    QStringView name() const { return name_; }
    // The attribute of the current element by its local name; empty when it has none.
    QStringView attribute(QLatin1StringView localName) const;
    bool hasAttribute(QLatin1StringView localName) const;
    // The attribute by its local name among those whose namespace URI holds `namespacePart`,
    // for the few names that two namespaces of one format share.
    QStringView attributeIn(QLatin1StringView namespacePart, QLatin1StringView localName) const;
    // The text of the current element with the texts of its child elements, moving past it;
    // this and mixedText keep no more than a cell holds, 32767 characters.
    QString text();
    // The text of the current element as OpenDocument writes paragraphs, moving past it: its
    // characters and those of its spans, text:s as its blanks, text:tab and text:line-break as
    // a tab and a line feed.
    QString mixedText();
    // Skips the rest of the current element.
    void skip();

private:
    enum class Token { Start, End, Text, EndOfPart };
    // Where an attribute of the current element lies: its local name and namespace URI in
    // attributeBytes_, its value in attributeChars_.
    struct Attribute {
        std::size_t nameAt, nameSize, uriAt, uriSize;
        qsizetype valueAt, valueSize;
    };

    [[noreturn]] void damaged() const;
    Token advance();

    class CheckedSource;
    class Parser;

    std::unique_ptr<CheckedSource> source_;
    std::unique_ptr<Parser> parser_;
    std::string path_;
    int depth_ = 0;
    // The current start element: its local name and its attributes, their values decoded.
    std::string nameBytes_;
    QString name_;
    std::vector<Attribute> attributes_;
    std::string attributeBytes_;
    QString attributeChars_;
    std::string_view text_;  // the current piece of text, while advance() has given one
};

// An attribute's value as a whole number or a boolean as XML Schema writes them.
bool ParseLong(QStringView text, long long& value);
bool ParseDouble(QStringView text, double& value);
// "1", "true" are true; "0", "false" false; `fallback` for anything else (or no attribute).
bool ParseBool(QStringView text, bool fallback);

}  // namespace sheetfiles
