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

// Bounds on a run: its address space (not in sanitizer builds, whose shadow memory takes
// terabytes of it), its time, after which it is killed, and the size of a file it may write,
// past which the system's signal ends it.
struct DriveLimits {
    std::size_t memoryBytes = 0;  // 0: none
    int seconds = 120;
    std::size_t fileBytes = 0;  // 0: none
};

// Runs tetrad-drive offscreen on a script given on its standard input, or in a file when
// `file` is set.
DriveResult Drive(const std::string& script, const TempDir* file = nullptr,
                  const DriveLimits& limits = {});

// The printed lines of a script that starts the program in `dir` under Russian settings and
// runs `commands`; a test failure when the run does not end well.
std::vector<std::string> RunStarted(const TempDir& dir, const std::string& commands);
