#pragma once

#include <string>

#include "tests/support/TempDir.h"

// Runs Debian's /usr/bin/python3 on `script` with `dir` as its current folder. Fails the test
// and returns false when the script fails.
bool RunPython(const TempDir& dir, const std::string& script);
