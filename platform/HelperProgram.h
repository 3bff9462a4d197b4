#pragma once

#include <string>

// The path of the program `name` that comes with this one: beside this program's executable
// (as in the build tree), else in ../libexec/tetrad/ from it (as installed); empty when neither
// is there to run.
std::string HelperProgramPath(const char* name);
