/*
 * Saves a file by filling a temporary beside the target and renaming it over the target, and turns
 * failures along the way into EOleException with a Russian reason. SaveFile drives a TempFile
 * through writing, complete and replace, in that order; the platform files supply those steps and
 * call back into the name helpers here. A process-wide record says whether syncs are deferred and
 * collects the paths still to be synced, which TakeUnsyncedFiles empties and SyncFiles works
 * through.
 */
#include "spreadsheet/files/SaveFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/Exception.h"
#include "spreadsheet/files/SaveFileSystem.h"

namespace files {

namespace {

std::string SaveFailed(const std::string& path, const std::string& reason) {
    return "Не удалось сохранить книгу в файл «" + path + "»: " + reason;
}

// Takes errno values, also on Windows, where system errors are mapped to them first. An exhausted
// quota reads as a full disk.
std::string SystemReason(int code) {
    switch (code) {
        case ENOENT:
            return "папка не существует";
        case ENOTDIR:
            return "часть пути не является папкой";
        case EACCES:
        case EPERM:
            return "нет доступа";
        case EROFS:
            return "файловая система доступна только для чтения";
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return "нет места на диске";
        case EFBIG:
            return "файл превышает допустимый размер";
        case EISDIR:
            return "под этим именем уже есть папка";
        case ENAMETOOLONG:
            return "слишком длинное имя файла";
        case EINVAL:
        case EILSEQ:
            return "файловая система не принимает такое имя";
        default:
            return std::strerror(code);
    }
}

struct DeferredSyncs {
    bool deferred = false;
    std::vector<std::string> unsynced;
};

DeferredSyncs& Deferred() {
    static DeferredSyncs syncs;
    return syncs;
}

FreeSpaceProbe& FreeSpace() {
    static FreeSpaceProbe probe;
    return probe;
}

// Whether the disk that holds the file is full. A library that reports a failed write in
// its own words hides the cause; a write that failed with less than one write's worth of
// room left failed for want of room.
bool DiskFull(const std::string& name) {
    constexpr std::uintmax_t RoomForAWrite = 64 * 1024;
    const std::optional<std::uintmax_t> free =
        FreeSpace() ? FreeSpace()(name) : SystemFreeSpace(name);
    // Unknown free space counts as not full, so the original error stands. 65535 bytes left is
    // full, 65536 is not.
    return free && *free < RoomForAWrite;
}

}  // namespace

[[noreturn]] void ThrowSystem() {
    throw std::system_error(errno, std::generic_category());
}

// "report.xls" gives ".report.xls.", and a temporary is then named like ".report.xls.4711.tmp".
std::string TempPrefix(const std::filesystem::path& target) {
    std::string prefix(".");
    prefix.append(target.filename().string(), 0, 200);
    return prefix + '.';
}

bool IsTempName(const std::string& name, const std::string& prefix) {
    constexpr std::string_view suffix = ".tmp";
    // The length test comes first: it demands at least one character for the number and keeps the
    // subtractions below from wrapping.
    if (name.size() <= prefix.size() + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    // Digits only, so that ".a.5.77.tmp", a temporary of the target "a.5", is not taken for one of
    // "a", whose prefix ".a." it also begins with.
    const std::string_view number(name.data() + prefix.size(),
                                  name.size() - prefix.size() - suffix.size());
    return number.find_first_not_of("0123456789") == std::string_view::npos;
}

void SaveFile(const std::string& path, const WriteContents& write) {
    // System calls would end the name at an embedded NUL, and a trailing slash leaves no file
    // name.
    if (path.empty() || path.find('\0') != std::string::npos || path.back() == '/') {
        throw EOleException(SaveFailed(path, "недопустимое имя файла"));
    }
    // Tested up front because a POSIX rename asks for write access to the folder, not to the file
    // it replaces.
    if (IsReadOnlyTarget(path)) {
        throw EOleException("Файл «" + path + "» доступен только для чтения.");
    }
    try {
        TempFile temp{std::filesystem::path(path)};
        try {
            write(temp.file(), temp.name());
            temp.complete(path, Deferred().deferred);
        } catch (const std::runtime_error&) {
            // std::system_error is a runtime_error too, so it also lands here. The checks need the
            // temporary, which is removed once `temp` goes out of scope.
            if (ReachedSizeLimit(temp.name()))
                throw std::system_error(EFBIG, std::generic_category());
            if (DiskFull(temp.name())) throw std::system_error(ENOSPC, std::generic_category());
            throw;
        }
        temp.replace(path);
        if (Deferred().deferred) {
            // Made absolute so that a later change of working directory does not matter.
            Deferred().unsynced.push_back(std::filesystem::absolute(path).string());
        } else {
            SyncFolder(temp.folder());
        }
    } catch (const std::system_error& error) {
        throw EOleException(SaveFailed(path, SystemReason(error.code().value())));
    } catch (const std::runtime_error& error) {
        throw EOleException(SaveFailed(path, error.what()));
    }
}

void DeferSyncs(bool defer) {
    // Turning deferral off syncs nothing by itself: paths already collected wait for
    // TakeUnsyncedFiles.
    Deferred().deferred = defer;
}

std::vector<std::string> TakeUnsyncedFiles() {
    return std::exchange(Deferred().unsynced, {});
}

void SyncFiles(const std::vector<std::string>& paths) {
    std::set<std::filesystem::path> folders;
    for (const std::string& path : paths) {
        try {
            SyncFileData(path);
            folders.insert(std::filesystem::path(path).parent_path());
        } catch (const std::system_error& error) {
            throw EOleException(SaveFailed(path, SystemReason(error.code().value())));
        }
    }
    // Folders come after all file data; the first failure ends the run, leaving the rest unsynced.
    for (const std::filesystem::path& folder : folders) {
        try {
            SyncFolder(folder);
        } catch (const std::system_error& error) {
            throw EOleException(SaveFailed(folder.string(), SystemReason(error.code().value())));
        }
    }
}

FreeSpaceProbe SetFreeSpaceProbeForTesting(FreeSpaceProbe probe) {
    return std::exchange(FreeSpace(), std::move(probe));
}

}  // namespace files
