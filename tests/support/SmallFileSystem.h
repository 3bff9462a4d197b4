#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

// A small file system of the test's own: a tmpfs mounted on a new temporary folder, in a mount
// namespace private to the test's thread, so no one else sees it and it goes when the test
// does. Mounting needs the right to (root); `mounted()` says whether it was granted.
class SmallFileSystem {
public:
    explicit SmallFileSystem(std::uintmax_t size);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    // Why it could not be mounted, when it could not.
    const std::string& refusal() const { return refusal_; }
    const TempDir& dir() const { return dir_; }

    // Fills the file system with the file FillerName until only `room` bytes (rounded down to
    // whole pages) are free.
    static constexpr const char* FillerName = "filler";
    void leaveRoom(std::uintmax_t room) const;

private:
    TempDir dir_;
    bool mounted_ = false;
    std::string refusal_;
};
