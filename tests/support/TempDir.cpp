/*
 * Creates a uniquely named folder under the system's temporary directory, fills and lists it for a
 * test, and deletes the whole tree on destruction.
 */
#include "tests/support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

#include <stdlib.h>

#ifdef _WIN32
// Windows has no mkdtemp: a folder of a random name that did not exist before.
TempDir::TempDir() {
    std::random_device seed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto name = "tetrad-test-" + std::to_string(seed());
        path_ = std::filesystem::temp_directory_path() / name;
        // False means the name was already taken, so another is drawn; a folder that already
        // existed is never adopted.
        if (std::filesystem::create_directory(path_)) return;
    }
    throw std::runtime_error("no temporary folder");
}
#else
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tetrad-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, which then holds the
    // real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}
#endif

TempDir::~TempDir() {
    // With an error code remove_all reports failure there instead of throwing filesystem_error out
    // of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::write(const std::string& name, const std::string& bytes) const {
    auto target = file(name);
    std::ofstream out(target, std::ios::binary);
    out << bytes;
    return target;
}

std::vector<std::string> TempDir::names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
