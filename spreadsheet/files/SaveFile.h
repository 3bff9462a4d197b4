#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace files {

// Writes the contents of a file: `path` is the target, UTF-8. The contents go into a new
// temporary file beside the target, readable by its owner only, which `write` fills either
// through the open stream or by opening the temporary's name itself (a library that writes by
// name); once `write` has returned, the file is given the permissions of the file it replaces
// (a new file's: 0666 less the umask), what the stream holds is written, the file synced and
// closed, and only when each of these and every write through the stream succeeded is it
// renamed over the target and the folder synced. Until the rename the target is untouched,
// so a failed or interrupted save never damages an existing file.
//
// While it writes, the save holds an advisory lock on its temporary file; temporaries of
// the same target that no live save holds (left by a crash) are removed, so two saves at
// once never remove each other's.
//
// Raises EOleException: «Файл «PATH» доступен только для чтения.» when the target exists and
// may not be written (the old file stays), else "Не удалось сохранить книгу в файл «PATH»: "
// and the reason. `write` reports a failure by raising std::system_error (the reason is its
// code's) or std::runtime_error (the reason is its text, unless the temporary has reached the
// process's file-size limit or the disk is full: then the reason is that limit's or the full
// disk's); anything else it raises passes through as it is.
using WriteContents = std::function<void(std::FILE* file, const std::string& name)>;
void SaveFile(const std::string& path, const WriteContents& write);

// For a process that saves many files in a row: while deferred, a save writes and renames as
// before and starts its file's writing out, but waits for no sync of its file or its folder,
// and keeps the file's full path until TakeUnsyncedFiles hands it over; SyncFiles then makes
// them all durable at once.
void DeferSyncs(bool defer);
std::vector<std::string> TakeUnsyncedFiles();

// Syncs the data of every file named, then every folder that holds them, once each. Raises
// EOleException "Не удалось сохранить книгу в файл «PATH»: " and the reason for the first
// file or folder that cannot be synced.
void SyncFiles(const std::vector<std::string>& paths);

// How many bytes this user may still write on the file system that holds the file `name`, or
// nothing when that cannot be told; by default from statvfs. Tests set their own; the setter
// returns the probe it replaces, and an empty probe restores the default.
using FreeSpaceProbe = std::function<std::optional<std::uintmax_t>(const std::string& name)>;
FreeSpaceProbe SetFreeSpaceProbeForTesting(FreeSpaceProbe probe);

}  // namespace files
