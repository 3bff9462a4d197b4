/*
 * Copies the text byte by byte, replacing the four special characters with two-character escapes.
 */
#include "platform/Escape.h"

std::string EscapeLine(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\t':
                escaped += "\\t";
                break;
            // Doubling the backslash keeps a literal backslash before an "n" distinct from an
            // escaped line feed.
            case '\\':
                escaped += "\\\\";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}
