#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Files that are not regular files, which every reader must refuse at once instead of
// blocking on them or reading them without end.
struct SpecialFile {
    std::string kind;  // "FIFO", "/dev/zero", "socket", "folder"
    std::filesystem::path path;
};

// Makes in `folder` one file of each kind, all named `name` + a suffix that keeps the
// extension last ("goods.fifo.txt" …): a FIFO no one writes to, a symbolic link to
// /dev/zero, a Unix socket no one listens on, and a folder.
std::vector<SpecialFile> MakeSpecialFiles(const std::filesystem::path& folder,
                                          const std::string& stem, const std::string& extension);
