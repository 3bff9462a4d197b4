#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <QIODevice>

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
    // The same member unpacked as it is read, for a part too large to hold whole besides what
    // is read from it; its size counts once against the budget however often it is opened.
    // A failed unpacking ends the device's data early.
    std::unique_ptr<QIODevice> stream(std::string_view name);

    const std::string& path() const { return path_; }

private:
    struct Archive;
    struct Member;
    ZipPackage(std::unique_ptr<Archive> archive, std::string path, std::size_t budget);
    // The member, its size counted against the budget; nothing as read() tells.
    std::unique_ptr<Member> member(std::string_view name);

    std::unique_ptr<Archive> archive_;
    std::string path_;
    std::size_t budget_;
    std::set<std::string, std::less<>> counted_;  // members whose size the budget holds
};

// Whether the first member of a zip archive, as its first local header names it, is `name`.
bool FirstZipMemberIs(std::string_view bytes, std::string_view name);

}  // namespace sheetfiles
