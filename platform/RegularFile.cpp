/*
 * Opens a path for reading only when it is a regular file, and reads at given offsets without
 * relying on a current position. The constructor checks the opened descriptor, not the path, so
 * the file checked is the file read; descriptor and size are stored only after every check has
 * passed. The object closes the descriptor unless releaseStream hands it on.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>

// Windows has no FIFOs or devices that block an open: a file is opened as it is. Its name is
// UTF-8, the program's own code page there (app/tetrad.manifest).
RegularFile::RegularFile(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return;
    const int fd = ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        outcome_ =
            errno == ENOENT || errno == ENAMETOOLONG ? Outcome::NotFound : Outcome::Unreadable;
        return;
    }
    struct _stat64 status;
    if (::_fstat64(fd, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
        ::_close(fd);
        outcome_ =
            (status.st_mode & _S_IFMT) == _S_IFDIR ? Outcome::NotRegular : Outcome::Unreadable;
        return;
    }
    fd_ = fd;
    size_ = off_t(status.st_size);
    outcome_ = Outcome::Opened;
}

ssize_t ReadAt(int fd, void* buffer, std::size_t count, off_t offset) {
    OVERLAPPED at{};
    at.Offset = DWORD(std::uint64_t(offset) & 0xFFFFFFFFu);
    at.OffsetHigh = DWORD(std::uint64_t(offset) >> 32);
    DWORD got = 0;
    // ReadFile counts in a DWORD, so one call asks for at most 1 GiB and a larger request comes
    // back short.
    const DWORD asked = DWORD(std::min<std::size_t>(count, 1u << 30));
    if (ReadFile(HANDLE(::_get_osfhandle(fd)), buffer, asked, &got, &at)) return ssize_t(got);
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
}
#else
RegularFile::RegularFile(const std::string& path) {
    // An embedded NUL would end the path early at c_str() and open a different file.
    if (path.empty() || path.find('\0') != std::string::npos) return;
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        outcome_ = errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG ? Outcome::NotFound
                   : errno == ENXIO ? Outcome::NotRegular
                                    : Outcome::Unreadable;
        return;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        outcome_ = Outcome::Unreadable;
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        outcome_ = Outcome::NotRegular;
        return;
    }
    // The flag was needed only for the open, so it is cleared before the descriptor is kept.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        outcome_ = Outcome::Unreadable;
        return;
    }
    fd_ = fd;
    size_ = status.st_size;
    outcome_ = Outcome::Opened;
}

ssize_t ReadAt(int fd, void* buffer, std::size_t count, off_t offset) {
    return ::pread(fd, buffer, count, offset);
}
#endif

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::FILE* RegularFile::releaseStream() {
    if (fd_ < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd_, "rb");
    if (!stream) ::close(fd_);
    // The stream now owns the descriptor, or it was just closed; either way the destructor must
    // not close it again.
    fd_ = -1;
    return stream;
}
