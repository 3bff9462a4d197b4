/*
 * Turns text into one line and back in two independent passes over the bytes; unescaping an
 * escaped text gives the original, because escaping doubles each backslash.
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
            case '\\':
                escaped += "\\\\";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string UnescapeLine(std::string_view line) {
    std::string text;
    text.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        // At the last byte the look-ahead is a NUL, which matches no escape, so a lone backslash
        // at the end is copied unchanged.
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        if (line[i] != '\\' || (next != 'n' && next != 'r' && next != 't' && next != '\\')) {
            text += line[i];
            continue;
        }
        text += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : '\\';
        ++i;
    }
    return text;
}
