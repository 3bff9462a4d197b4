// The file system's side of a save on Windows. Names are UTF-8, the program's own code page
// there (platform/windows/utf8.rc), so the system's byte-string calls take them as they are.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <random>
#include <stdexcept>
#include <system_error>

#include "spreadsheet/files/SaveFileSystem.h"

namespace files {

namespace {

// The error code of the C library for the system's last error.
[[noreturn]] void ThrowLastError() {
    int code = EIO;
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            code = ENOENT;
            break;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            code = EACCES;
            break;
        case ERROR_WRITE_PROTECT:
            code = EROFS;
            break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            code = ENOSPC;
            break;
        case ERROR_FILENAME_EXCED_RANGE:
            code = ENAMETOOLONG;
            break;
        case ERROR_INVALID_NAME:
        case ERROR_DIRECTORY:
            code = EINVAL;
            break;
    }
    throw std::system_error(code, std::generic_category());
}

// Removes the temporaries of the target in `folder` other than `own`. Windows removes no file
// that is open, so the temporary of a save still writing stays.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& prefix,
                            const std::string& own) {
    WIN32_FIND_DATAA entry;
    const HANDLE listing = FindFirstFileA((folder / (prefix + "*.tmp")).string().c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = entry.cFileName;
        if (name == own || !IsTempName(name, prefix) ||
            (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            continue;
        }
        DeleteFileA((folder / name).string().c_str());
    } while (FindNextFileA(listing, &entry));
    FindClose(listing);
}

}  // namespace

// Windows sets no limit on the size of a process's files.
bool ReachedSizeLimit(const std::string&) {
    return false;
}

std::optional<std::uintmax_t> SystemFreeSpace(const std::string& name) {
    const std::filesystem::path file(name);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    ULARGE_INTEGER available;
    if (!GetDiskFreeSpaceExA(folder.string().c_str(), &available, nullptr, nullptr))
        return std::nullopt;
    return std::uintmax_t(available.QuadPart);
}

bool IsReadOnlyTarget(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (attributes & FILE_ATTRIBUTE_READONLY);
}

// A folder is not synced on Windows: the rename is made through to the disk
// (TempFile::replace).
void SyncFolder(const std::filesystem::path&) {}

void SyncFileData(const std::string& path) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) ThrowLastError();
    const bool synced = FlushFileBuffers(file);
    CloseHandle(file);
    if (!synced) ThrowLastError();
}

// While it is open the file cannot be removed: a save cleaning up leaves it alone.
TempFile::TempFile(const std::filesystem::path& target)
    : folder_(target.has_parent_path() ? target.parent_path() : std::filesystem::path(".")) {
    const std::string prefix = TempPrefix(target);
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string base = prefix + std::to_string(random() % 1000000) + ".tmp";
        name_ = (folder_ / base).string();
        const int fd =
            ::_open(name_.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) ThrowSystem();
        file_ = ::_fdopen(fd, "wb");
        if (!file_) {
            const int code = errno;
            ::_close(fd);
            ::_unlink(name_.c_str());
            throw std::system_error(code, std::generic_category());
        }
        RemoveStaleTemporaries(folder_, prefix, base);
        return;
    }
    throw std::system_error(EEXIST, std::generic_category());
}

TempFile::~TempFile() {
    if (file_) std::fclose(file_);
    if (!renamed_) ::_unlink(name_.c_str());
}

// A new file keeps the permissions Windows gives it; a target that may not be written was
// refused before (IsReadOnlyTarget). The stream is closed, as Windows renames no open file.
void TempFile::complete(const std::string&, bool deferred) {
    if (std::fflush(file_) != 0) ThrowSystem();
    if (std::ferror(file_)) throw std::runtime_error("ошибка записи");
    if (!deferred && ::_commit(::_fileno(file_)) != 0) ThrowSystem();
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) ThrowSystem();
}

void TempFile::replace(const std::string& target) {
    if (!MoveFileExA(name_.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ThrowLastError();
    }
    renamed_ = true;
}

}  // namespace files
