/*
 * Builds XML text by appending straight to the caller's string. A start tag is left without its
 * ">" so that attributes can still be added; the next start() or characters() completes it, while
 * end() turns it into an empty element. The names of open elements wait on a stack for their
 * closing tags. Attribute values and text both go through AppendEscaped, which copies plain ASCII
 * in runs and looks closely at the remaining bytes.
 */
#include "spreadsheet/ods/XmlText.h"

#include <cassert>
#include <charconv>

namespace ods {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// True for bytes of the form 10xxxxxx, which can follow a lead byte but not start a sequence.
bool Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `p`, 0 where there is none.
int SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char lead = p[0];
    const std::ptrdiff_t left = end - p;
    // Leads 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) return left >= 2 && Continuation(p[1]) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !Continuation(p[1]) || !Continuation(p[2])) return 0;
        // Overlong forms and the surrogates.
        if (lead == 0xE0 && p[1] < 0xA0) return 0;
        if (lead == 0xED && p[1] > 0x9F) return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !Continuation(p[1]) || !Continuation(p[2]) || !Continuation(p[3])) return 0;
        // Overlong forms and whatever lies beyond U+10FFFF.
        if (lead == 0xF0 && p[1] < 0x90) return 0;
        if (lead == 0xF4 && p[1] > 0x8F) return 0;
        return 4;
    }
    return 0;
}

// What an ASCII character that is not written as it stands becomes: a reference, itself, or
// nothing.
std::string_view Escaped(const char& c, bool inAttribute) {
    switch (c) {
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '&':
            return "&amp;";
        case '"':
            // The view points at the caller's byte, which is why `c` is a reference: a view of a
            // by-value copy would dangle.
            return inAttribute ? "&quot;" : std::string_view(&c, 1);
        case '\t':
            return inAttribute ? "&#9;" : std::string_view(&c, 1);
        case '\n':
            return inAttribute ? "&#10;" : std::string_view(&c, 1);
        case '\r':
            return "&#13;";
        default:
            return {};
    }
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view text, bool inAttribute) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    // `run` marks the first byte not yet copied; each special byte flushes the run before it, and
    // the last append writes the tail.
    const auto* run = p;
    while (p < end) {
        const unsigned char c = *p;
        if (c >= 0x20 && c < 0x80 && c != '<' && c != '>' && c != '&' && c != '"') {
            ++p;
            continue;
        }
        out.append(reinterpret_cast<const char*>(run), std::size_t(p - run));
        if (c < 0x80) {
            out.append(Escaped(*reinterpret_cast<const char*>(p), inAttribute));
            ++p;
        } else if (const int length = SequenceLength(p, end)) {
            // U+FFFE and U+FFFF are no characters XML allows.
            const bool allowed = !(length == 3 && c == 0xEF && p[1] == 0xBF && p[2] >= 0xBE);
            if (allowed) {
                out.append(reinterpret_cast<const char*>(p), std::size_t(length));
            } else {
                out.append(Replacement);
            }
            p += length;
        } else {
            out.append(Replacement);
            // Stepping one byte lets reading resume at once: E2 28 gives U+FFFD and then "(".
            ++p;
        }
        run = p;
    }
    out.append(reinterpret_cast<const char*>(run), std::size_t(end - run));
}

void XmlText::finishStartTag() {
    if (!inStartTag_) return;
    out_ += '>';
    inStartTag_ = false;
}

void XmlText::start(std::string_view name) {
    finishStartTag();
    out_ += '<';
    out_ += name;
    // The stack keeps views, so a name must stay alive until its element is closed.
    open_.push_back(name);
    inStartTag_ = true;
}

void XmlText::attribute(std::string_view name, std::string_view value) {
    assert(inStartTag_);
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    AppendEscaped(out_, value, true);
    out_ += '"';
}

void XmlText::attribute(std::string_view name, int value) {
    // Room enough for a 32-bit int, whose longest form, -2147483648, has 11 characters.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    attribute(name, std::string_view(digits, std::size_t(result.ptr - digits)));
}

void XmlText::characters(std::string_view text) {
    // Even empty text completes the start tag, so the element then closes as <a></a> and not <a/>.
    finishStartTag();
    AppendEscaped(out_, text, false);
}

void XmlText::end() {
    assert(!open_.empty());
    if (inStartTag_) {
        out_ += "/>";
        inStartTag_ = false;
    } else {
        out_ += "</";
        out_ += open_.back();
        out_ += '>';
    }
    open_.pop_back();
}

}  // namespace ods
