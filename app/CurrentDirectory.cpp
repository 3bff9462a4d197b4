#include "app/CurrentDirectory.h"

#include <filesystem>
#include <system_error>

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

void SetCurrentDirectoryForTesting(std::optional<std::string> path) {
    directoryOverride() = std::move(path);
}
