#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "spreadsheet/files/FileBytes.h"

namespace sheetfiles {

// The members of a zip package held in memory (an .xlsx or .ods file). What is unpacked is
// counted while it is read: past `budget` bytes for all members together, reading raises the
// component's error naming the file, so a zip bomb never exhausts the machine.
class ZipPackage {
public:
    // Nothing when `bytes` are no zip archive. `bytes` must outlive the package.
    static std::unique_ptr<ZipPackage> Open(std::string_view bytes, std::string path,
                                            std::size_t budget = MaxWorkbookBytes);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // The unpacked bytes of the member named `name` ("xl/workbook.xml", folders by "/");
    // nothing when there is no such member or it cannot be unpacked.
    std::optional<std::string> read(std::string_view name);

    const std::string& path() const { return path_; }

private:
    struct Archive;
    ZipPackage(std::unique_ptr<Archive> archive, std::string path, std::size_t budget);

    std::unique_ptr<Archive> archive_;
    std::string path_;
    std::size_t budget_;
};

// Whether the first member of a zip archive, as its first local header names it, is `name`.
bool FirstZipMemberIs(std::string_view bytes, std::string_view name);

}  // namespace sheetfiles
