/*
 * Creates four non-regular entries with POSIX and filesystem calls and returns each as a kind and
 * a path. All paths are laid out first and then filled in by position. A failing step throws and
 * leaves the entries made before it in the folder.
 */
#include "tests/support/SpecialFiles.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace {

void MakeSocket(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The comparison is >= to keep room for the terminating zero: where sun_path has 108 bytes, as
    // on Linux, 107 is the longest length that passes.
    if (path.string().size() >= sizeof address.sun_path) {
        throw std::runtime_error("socket path too long: " + path.string());
    }
    std::strcpy(address.sun_path, path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // Closing the descriptor does not remove the entry that bind() made, so the socket stays in
    // the folder.
    if (fd >= 0) ::close(fd);
    if (!bound) throw std::runtime_error("cannot make a socket at " + path.string());
}

}  // namespace

std::vector<SpecialFile> MakeSpecialFiles(const std::filesystem::path& folder,
                                          const std::string& stem, const std::string& extension) {
    std::vector<SpecialFile> files = {
        {"FIFO", folder / (stem + ".fifo" + extension)},
        {"/dev/zero", folder / (stem + ".zero" + extension)},
        {"socket", folder / (stem + ".socket" + extension)},
        {"folder", folder / (stem + ".folder" + extension)},
    };
    // The indexes below follow the order of the list above; reorder both together.
    if (::mkfifo(files[0].path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
    std::filesystem::create_symlink("/dev/zero", files[1].path);
    MakeSocket(files[2].path);
    std::filesystem::create_directory(files[3].path);
    return files;
}
