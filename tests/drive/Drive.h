#pragma once

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

struct DriveResult {
    int exitCode = -1;
    std::string out;
    std::string err;

    // The printed lines, one item each.
    std::vector<std::string> lines() const;
};

// Runs tetrad-drive offscreen on a script given on its standard input, or in a file when
// `file` is set.
DriveResult Drive(const std::string& script, const TempDir* file = nullptr);
