/*
 * Saves a workbook by building its whole stream in memory, writing that as a compound file under a
 * temporary name in the target's folder, and renaming the result over the target. A failure at any
 * of these steps leaves through an exception, and the temporary file's destructor then removes
 * what was written. SaveWorkbook turns the format, system and other runtime errors it catches into
 * one EOleException that names the path and the reason.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/Exception.h"
#include "spreadsheet/xls/CompoundFile.h"
#include "spreadsheet/xls/DateFormat.h"
#include "spreadsheet/xls/FormatLimitError.h"
#include "spreadsheet/xls/WorkbookWriter.h"
#include "spreadsheet/xls/XlsFile.h"

namespace xls {

namespace {

std::string SaveFailed(const std::string& path, const std::string& reason) {
    return "Не удалось сохранить книгу в файл «" + path + "»: " + reason;
}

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
        case EDQUOT:
            return "нет места на диске";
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

// Call it straight after the failed call, since another library call in between may change errno.
[[noreturn]] void ThrowSystem() {
    throw std::system_error(errno, std::generic_category());
}

// A new file beside the target, to be renamed over it once it is complete. Until then the
// target is untouched; a file that is never renamed is removed.
class TempFile {
public:
    explicit TempFile(const std::filesystem::path& target) {
        const std::filesystem::path folder =
            target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
        // A hidden name that stays within the file system's limit of 255 bytes a name.
        std::string base(".");
        // The name takes at most 1 + 200 + 1 + 6 + 4 = 212 bytes: dot, cut file name, dot, up to
        // six digits, suffix.
        base.append(target.filename().string(), 0, 200);
        base += '.';
        std::random_device seed;
        std::mt19937 random(seed());
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = (folder / (base + std::to_string(random() % 1000000) + ".tmp")).string();
            // O_EXCL makes a taken name fail with EEXIST instead of opening that file, and the
            // loop then draws another number.
            const int fd = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno == EEXIST) continue;
            if (fd < 0) ThrowSystem();
            file_ = ::fdopen(fd, "wb");
            if (!file_) {
                // The destructor does not run for a constructor that throws, so the descriptor and
                // the file are released here; errno is kept first because both calls may change
                // it.
                const int code = errno;
                ::close(fd);
                ::unlink(name_.c_str());
                throw std::system_error(code, std::generic_category());
            }
            return;
        }
        throw std::system_error(EEXIST, std::generic_category());
    }
    ~TempFile() {
        if (file_) std::fclose(file_);
        if (!renamed_) ::unlink(name_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::FILE* file() const { return file_; }
    const std::string& name() const { return name_; }

    // Makes the file durable, gives it the permissions of the file it replaces, and renames
    // it over the target.
    void replace(const std::string& target) {
        struct stat existing;
        // A target that does not exist yet leaves the new file with the mode from open, 0666 less
        // the umask.
        if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
            if (::fchmod(::fileno(file_), existing.st_mode & 07777) != 0) ThrowSystem();
        }
        // fflush hands the buffered bytes to the system and fsync then puts them on disk; both
        // come before the rename, so the target's name never passes to unwritten data.
        if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) ThrowSystem();
        const int closed = std::fclose(file_);
        // fclose gives up the stream even when it fails, so the pointer is cleared before the
        // check, or the destructor would close it again.
        file_ = nullptr;
        if (closed != 0) ThrowSystem();
        if (::rename(name_.c_str(), target.c_str()) != 0) ThrowSystem();
        renamed_ = true;
    }

private:
    std::string name_;
    std::FILE* file_ = nullptr;
    bool renamed_ = false;
};

}  // namespace

void SaveWorkbook(const sheet::Workbook& book, const std::string& path,
                  const FormatSettings& settings) {
    // A NUL inside the path would cut it short at c_str(), and a trailing slash names a folder.
    if (path.empty() || path.find('\0') != std::string::npos || path.back() == '/') {
        throw EOleException(SaveFailed(path, "недопустимое имя файла"));
    }
    std::string stream;
    try {
        stream = WriteWorkbookStream(book, ExcelDateFormat(settings.ShortDateFormat));
    } catch (const FormatLimitError& error) {
        throw EOleException(SaveFailed(path, error.what()));
    }
    // system_error derives from runtime_error, so its handler stands first; otherwise the reason
    // would come from what() and not from SystemReason.
    try {
        TempFile temp{std::filesystem::path(path)};
        WriteCompoundFile(temp.file(), temp.name(), stream);
        temp.replace(path);
    } catch (const std::system_error& error) {
        throw EOleException(SaveFailed(path, SystemReason(error.code().value())));
    } catch (const std::runtime_error& error) {
        throw EOleException(SaveFailed(path, error.what()));
    }
}

}  // namespace xls
