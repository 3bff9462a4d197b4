#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

// A file opened for reading only when it is a regular file. It is opened without blocking
// (a FIFO or a device would otherwise stop the program for good on open or on read) and
// looked at through the open descriptor, so what is checked is what is read. Anything but a
// regular file is refused at once, before a byte is read from it.
class RegularFile {
public:
    enum class Outcome {
        Opened,
        NotFound,    // no file of that name (or an empty or invalid name)
        NotRegular,  // a folder, FIFO, socket, device
        Unreadable,  // it exists but cannot be opened for reading
    };

    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    Outcome outcome() const { return outcome_; }
    bool isOpen() const { return fd_ >= 0; }
    // The open descriptor (blocking reads again), or -1; it stays owned by this object.
    int fd() const { return fd_; }
    // The file's size in bytes when it was opened.
    off_t size() const { return size_; }
    // Hands the descriptor over as a stdio stream that the caller closes; nullptr when the
    // file is not open or the stream cannot be made (the descriptor is then closed).
    std::FILE* releaseStream();

private:
    int fd_ = -1;
    off_t size_ = 0;
    Outcome outcome_ = Outcome::NotFound;
};

// Reads up to `count` bytes at `offset` of the open descriptor `fd` without moving its file
// position, as pread does: the number read, 0 at the end, -1 on an error.
ssize_t ReadAt(int fd, void* buffer, std::size_t count, off_t offset);
