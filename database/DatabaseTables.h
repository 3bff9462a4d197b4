#pragma once

#include <string>
#include <vector>

// The user tables of a database file that holds tables by name (SQLite, Access), in the
// file's order, for choosing one; empty for any other file (a Paradox or dBASE table file, a
// file that cannot be read).
std::vector<std::string> DatabaseFileTables(const std::string& path);
