#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A temporary folder for one test, removed with everything in it when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }
    // Writes `bytes` to a file in the folder and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;
    // The names of the files in the folder, sorted.
    std::vector<std::string> names() const;

private:
    std::filesystem::path path_;
};

// The whole content of a file, as bytes.
std::string ReadFileBytes(const std::filesystem::path& path);
