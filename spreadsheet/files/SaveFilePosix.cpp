// The file system's side of a save on POSIX systems.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <system_error>

#include "spreadsheet/files/SaveFileSystem.h"

namespace files {

namespace {

// The process's file-creation mask, read without changing it where the system tells it.
mode_t FileCreationMask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found) return mode_t(mask);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The permissions a saved file gets: those of the regular file it replaces, or a new file's.
mode_t TargetMode(const std::string& target) {
    struct stat existing;
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    return 0666 & ~FileCreationMask();
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporaries of the target in `folder` that no save holds locked, other than
// `own`. A save locks its temporary right after making it and then checks that the name is
// still its file, so one removed before it took the lock is noticed and made again.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& prefix,
                            const std::string& own) {
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return;
    const int folderFd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == own || !IsTempName(name, prefix)) continue;
        const int fd =
            ::openat(folderFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened, named;
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(opened, named)) {
            ::unlinkat(folderFd, name.c_str(), 0);
        }
        ::close(fd);
    }
    ::closedir(listing);
}

// Takes the lock on a file just made, and whether its name still is that file: a save cleaning
// up may have removed it before the lock was taken.
bool LockedAsNamed(int fd, const std::string& name) {
    struct stat opened, named;
    return ::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &opened) == 0 &&
           ::lstat(name.c_str(), &named) == 0 && SameFile(opened, named);
}

}  // namespace

// Whether the file has grown to the process's file-size limit. A library that reports a
// failed write in its own words hides the cause; a temporary that stopped at the limit
// failed for that.
bool ReachedSizeLimit(const std::string& name) {
    struct rlimit limit;
    struct stat status;
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
           ::stat(name.c_str(), &status) == 0 && rlim_t(status.st_size) >= limit.rlim_cur;
}

// Syncs a folder, so that the renames in it last. Some file systems cannot sync a folder at
// all; the renames stand there as they are.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) ThrowSystem();
    const int synced = ::fsync(fd);
    const int code = errno;
    ::close(fd);
    if (synced != 0 && code != EINVAL) throw std::system_error(code, std::generic_category());
}

void SyncFileData(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowSystem();
    const int synced = ::fdatasync(fd);
    const int code = errno;
    ::close(fd);
    if (synced != 0) throw std::system_error(code, std::generic_category());
}

std::optional<std::uintmax_t> SystemFreeSpace(const std::string& name) {
    struct statvfs status;
    if (::statvfs(name.c_str(), &status) != 0) return std::nullopt;
    // Root may also write the blocks kept back from other users.
    const auto blocks = ::geteuid() == 0 ? status.f_bfree : status.f_bavail;
    return std::uintmax_t(blocks) * status.f_frsize;
}

// An existing regular file that this user may not write: for root, one without any write
// bit, which root would otherwise write regardless.
bool IsReadOnlyTarget(const std::string& path) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    if (::geteuid() == 0) return (status.st_mode & 0222) == 0;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// While it exists the file is locked (an advisory lock, which a save cleaning up tests).
TempFile::TempFile(const std::filesystem::path& target)
    : folder_(target.has_parent_path() ? target.parent_path() : std::filesystem::path(".")) {
    const std::string prefix = TempPrefix(target);
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string base = prefix + std::to_string(random() % 1000000) + ".tmp";
        name_ = (folder_ / base).string();
        // Private while it is written: the target's permissions come only with its content.
        const int fd = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) ThrowSystem();
        if (!LockedAsNamed(fd, name_)) {
            ::close(fd);
            continue;
        }
        file_ = ::fdopen(fd, "wb");
        if (!file_) {
            const int code = errno;
            ::close(fd);
            ::unlink(name_.c_str());
            throw std::system_error(code, std::generic_category());
        }
        RemoveStaleTemporaries(folder_, prefix, base);
        return;
    }
    throw std::system_error(EEXIST, std::generic_category());
}

TempFile::~TempFile() {
    if (!renamed_) ::unlink(name_.c_str());
    if (file_) std::fclose(file_);
    if (lock_ >= 0) ::close(lock_);
}

// The lock stays, held through a second descriptor.
void TempFile::complete(const std::string& target, bool deferred) {
    const int fd = ::fileno(file_);
    if (::fchmod(fd, TargetMode(target)) != 0) ThrowSystem();
    if (std::fflush(file_) != 0) ThrowSystem();
    if (std::ferror(file_)) throw std::runtime_error("ошибка записи");
    if (deferred) {
        // Its writing out starts now, without waiting for it: the sync at the end of the run
        // then finds little left to write.
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    } else if (::fsync(fd) != 0) {
        ThrowSystem();
    }
    lock_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (lock_ < 0) ThrowSystem();
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) ThrowSystem();
}

void TempFile::replace(const std::string& target) {
    if (::rename(name_.c_str(), target.c_str()) != 0) ThrowSystem();
    renamed_ = true;
}
}  // namespace files
