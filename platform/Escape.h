#pragma once

#include <string>
#include <string_view>

// A text made fit for one printed line: a line feed, carriage return, tab and backslash become
// \n, \r, \t and \\.
std::string EscapeLine(std::string_view text);
