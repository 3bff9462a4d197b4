#pragma once

#include <optional>
#include <string>

// The process's current directory, as the main window captures it and the help system searches
// it. Tests and tetrad-drive may name another directory, one that need not exist, so that a
// start from a missing directory can be reproduced.
std::string CurrentDirectory();

// std::nullopt restores the process's own current directory. Gives the directory named before.
std::optional<std::string> SetCurrentDirectoryForTesting(std::optional<std::string> path);
