/*
 * Loads a workbook file into memory whole. The outcome of opening and the size are judged before
 * any memory is taken for the content, and each refusal leaves by an exception.
 */
#include "spreadsheet/files/FileBytes.h"

#include <unistd.h>

#include <cerrno>

#include "platform/RegularFile.h"
#include "spreadsheet/files/LoadErrors.h"

namespace sheetfiles {

std::string ReadWorkbookFile(const std::string& path) {
    const RegularFile file(path);
    switch (file.outcome()) {
        case RegularFile::Outcome::Opened:
            break;
        case RegularFile::Outcome::NotFound:
            // RefuseFile() and DamagedFile() do not return, so no case falls through to the next.
            RefuseFile(path, "файл не найден");
        case RegularFile::Outcome::Unreadable:
            RefuseFile(path, "нет прав на чтение файла");
        case RegularFile::Outcome::NotRegular:
            DamagedFile(path);
    }
    if (std::size_t(file.size()) > MaxWorkbookBytes) RefuseFile(path, "файл слишком велик");

    std::string bytes;
    bytes.resize(std::size_t(file.size()));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::read(file.fd(), bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) DamagedFile(path);
        // The file may have become shorter since its size was taken; the resize below then drops
        // the unread tail.
        if (count == 0) break;
        done += std::size_t(count);
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace sheetfiles
