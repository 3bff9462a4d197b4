#include "platform/HelperProgram.h"

#include <unistd.h>

#include <filesystem>

std::string HelperProgramPath(const char* name) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path folder = self.parent_path();
    for (const std::filesystem::path& candidate :
         {folder / name, folder / ".." / "libexec" / "tetrad" / name}) {
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}
