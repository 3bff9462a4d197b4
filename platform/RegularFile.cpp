/*
 * Opens a path for reading, accepts it only if the open descriptor is a regular file, and records
 * why it was refused otherwise.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

RegularFile::RegularFile(const std::string& path) {
    // An embedded null would cut `c_str()` short and open a different file; `outcome_` stays
    // `NotFound`.
    if (path.empty() || path.find('\0') != std::string::npos) return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // ENXIO is what opening a socket gives.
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
    // Non-blocking mode was needed only for the open; readers get an ordinary blocking descriptor.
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

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::FILE* RegularFile::releaseStream() {
    if (fd_ < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd_, "rb");
    // A failed `fdopen` leaves the descriptor open. After success the stream owns it, so `fd_` is
    // cleared either way to keep the destructor from closing it again.
    if (!stream) ::close(fd_);
    fd_ = -1;
    return stream;
}
