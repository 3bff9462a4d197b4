/*
 * Mounts a tmpfs of a chosen size on a temporary folder, so that tests can run out of disk space
 * for real. leaveRoom() may be called repeatedly, each call measuring afresh.
 */
#include "tests/support/SmallFileSystem.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace {

std::uintmax_t FreeBytes(const std::filesystem::path& folder) {
    struct statvfs status;
    if (::statvfs(folder.c_str(), &status) != 0) throw std::runtime_error("statvfs failed");
    return std::uintmax_t(status.f_bavail) * status.f_frsize;
}

}  // namespace

SmallFileSystem::SmallFileSystem(std::uintmax_t size) {
    // Private propagation keeps the tmpfs mount from showing up in the namespace the process came
    // from.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        refusal_ = std::string("no mount namespace of its own: ") + std::strerror(errno);
        return;
    }
    const std::string options = "size=" + std::to_string(size) + ",mode=0700";
    if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) !=
        0) {
        refusal_ = std::string("tmpfs not mounted: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

SmallFileSystem::~SmallFileSystem() {
    // MNT_DETACH takes the mount out of the tree even while files on it are open.
    if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
}

void SmallFileSystem::leaveRoom(std::uintmax_t room) const {
    const std::filesystem::path filler = dir_.file(FillerName);
    std::filesystem::remove(filler);
    const std::uintmax_t free = FreeBytes(dir_.path());
    if (free <= room) return;
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, '\0');
    // Whole blocks only, rounded down: 1048576 bytes free and room for 10000 give 253 blocks and
    // leave 12288, within one block of the request.
    for (std::uintmax_t left = (free - room) / block.size(); left > 0; --left)
        out.write(block.data(), std::streamsize(block.size()));
    out.close();
    if (!out || FreeBytes(dir_.path()) > room + block.size())
        throw std::runtime_error("the small file system was not filled");
}
