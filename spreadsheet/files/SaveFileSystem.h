#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

// The file system's side of SaveFile (SaveFile.h): SaveFilePosix.cpp, or SaveFileWindows.cpp
// on Windows.
namespace files {

// Raises std::system_error with errno's code.
[[noreturn]] void ThrowSystem();

// The names of a target's temporary files: "." + the target's name (its first 200 bytes, which
// keeps the name within the file system's limit of 255 bytes) + "." + a number + ".tmp".
std::string TempPrefix(const std::filesystem::path& target);
bool IsTempName(const std::string& name, const std::string& prefix);

// Whether the file has grown to the process's file-size limit.
bool ReachedSizeLimit(const std::string& name);
// How many bytes this user may still write on the file system that holds the file `name`.
std::optional<std::uintmax_t> SystemFreeSpace(const std::string& name);
// An existing regular file that this user may not write.
bool IsReadOnlyTarget(const std::string& path);
// Syncs a folder, so that the renames in it last; raises std::system_error.
void SyncFolder(const std::filesystem::path& folder);
// Syncs the data of a file; raises std::system_error.
void SyncFileData(const std::string& path);

// A new file beside the target, to be renamed over the target once it is complete; saves that
// clean up the temporaries a crash left leave it alone while it exists. A file that is never
// renamed is removed. Raises std::system_error.
class TempFile {
public:
    explicit TempFile(const std::filesystem::path& target);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::FILE* file() const { return file_; }
    const std::string& name() const { return name_; }
    const std::filesystem::path& folder() const { return folder_; }

    // Makes the file complete and durable: whatever the stream still holds is written, the
    // file synced (unless syncs are `deferred`: then its writing out only starts) and closed,
    // each step checked, and a write that failed earlier without being noticed (the stream
    // keeps its error) fails it too. The file gets the permissions of the file it replaces, or
    // a new file's.
    void complete(const std::string& target, bool deferred);
    // Renames the completed file over the target.
    void replace(const std::string& target);

private:
    std::filesystem::path folder_;
    std::string name_;
    std::FILE* file_ = nullptr;
    int lock_ = -1;  // the descriptor that holds the lock once the stream is closed
    bool renamed_ = false;
};

}  // namespace files
