#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ods {

// Writes XML elements as UTF-8 text onto the end of a string, a few appends a call, for the
// bulk of a document, where a general writer's cost a call would dwarf the document's own. The
// text is well-formed whatever it is given: elements close in the order opened, "<", ">", "&"
// (and in attributes '"', tabs, line feeds and carriage returns) are written as references, a
// carriage return in text as one too, control characters XML does not allow are left out, and
// U+FFFE, U+FFFF and bytes that are not UTF-8 become U+FFFD. Element and attribute names are
// the caller's literals, written as they are.
class XmlText {
public:
    explicit XmlText(std::string& out) : out_(out) {}

    // Opens an element; its attributes follow until anything else is written.
    void start(std::string_view name);
    void attribute(std::string_view name, std::string_view value);
    void attribute(std::string_view name, int value);
    void characters(std::string_view text);
    // Closes the element opened last, as an empty element when nothing was written in it.
    void end();

private:
    void finishStartTag();

    std::string& out_;
    std::vector<std::string_view> open_;
    bool inStartTag_ = false;
};

// Appends `text` to `out` escaped as XmlText writes it, in an attribute value or not.
void AppendEscaped(std::string& out, std::string_view text, bool inAttribute);

}  // namespace ods
