/*
 * Finds a companion executable by building two candidate paths from the running program's own
 * location and returning the first that passes the platform's check; when that location cannot be
 * learned, the result is empty too.
 */
#include "platform/HelperProgram.h"

#include <filesystem>

#ifdef _WIN32
#include <windows.h>

#include <iterator>

// The executable's path from the system, which knows it before any application object does;
// the helper programs end in ".exe".
std::string HelperProgramPath(const char* name) {
    wchar_t self[4 * MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, DWORD(std::size(self)));
    // A length equal to the buffer's size means the path was cut off, and its parent folder could
    // be the wrong one.
    if (length == 0 || length >= std::size(self)) return {};
    const std::filesystem::path folder = std::filesystem::path(self).parent_path();
    const std::string file = std::string(name) + ".exe";
    std::error_code error;
    for (const std::filesystem::path& candidate :
         {folder / file, folder / ".." / "libexec" / "tetrad" / file}) {
        // With an error_code the check answers false instead of throwing, so the search moves on
        // to the next candidate.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
    return {};
}
#else
#include <unistd.h>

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
#endif
