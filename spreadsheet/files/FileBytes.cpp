#include "spreadsheet/files/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "spreadsheet/files/LoadErrors.h"

namespace sheetfiles {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string ReadWorkbookFile(const std::string& path) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) RefuseFile(path, "файл не найден");
        if (errno == EACCES) RefuseFile(path, "нет прав на чтение файла");
        DamagedFile(path);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) DamagedFile(path);
    if (std::size_t(status.st_size) > MaxWorkbookBytes) RefuseFile(path, "файл слишком велик");

    std::string bytes;
    bytes.resize(std::size_t(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) DamagedFile(path);
        if (count == 0) break;
        done += std::size_t(count);
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace sheetfiles
