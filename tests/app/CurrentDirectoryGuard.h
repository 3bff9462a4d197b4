#pragma once

#include <optional>
#include <string>

#include "app/CurrentDirectory.h"
#include "tests/support/SeamGuards.h"

// The current directory that the main window and the help system see
// (SetCurrentDirectoryForTesting); std::nullopt for the process's own.
using CurrentDirectoryGuard = SeamGuard<std::optional<std::string>, &SetCurrentDirectoryForTesting>;
