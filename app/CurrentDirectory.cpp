#include "app/CurrentDirectory.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

std::optional<std::string>& directoryOverride() {
    static std::optional<std::string> path;
    return path;
}

}  // namespace

std::string CurrentDirectory() {
    if (directoryOverride()) return *directoryOverride();
    std::error_code error;
    // A current directory that was removed meanwhile has no path: the empty path stands for it.
    return std::filesystem::current_path(error).string();
}

std::optional<std::string> SetCurrentDirectoryForTesting(std::optional<std::string> path) {
    return std::exchange(directoryOverride(), std::move(path));
}
