#pragma once

#include <string>
#include <string_view>

// A text made fit for one printed line: a line feed, carriage return, tab and backslash become
// \n, \r, \t and \\.
std::string EscapeLine(std::string_view text);
// The text such a line stands for: \n, \r, \t and \\ become a line feed, a carriage return, a
// tab and a backslash; a backslash before anything else stays as it is.
std::string UnescapeLine(std::string_view line);
