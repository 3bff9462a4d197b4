/*
 * Settles once, at construction, whether a path is a folder or a single database file, and every
 * later table request follows that choice. Folder requests are checked, joined to the path and
 * must name an existing file; requests to a database file pass the table name straight to the
 * driver.
 */
#include "database/Connection.h"

#include "platform/Exception.h"

namespace {

// A table file name names one file of the folder itself: no separator, not "." or "..", and no
// byte that a file name cannot hold.
void CheckTableFileName(const std::string& name) {
    // The explicit length 2 keeps the null byte in the search set; from the bare literal the set
    // would hold only the slash.
    bool valid = !name.empty() && name != "." && name != ".." &&
                 name.find_first_of(std::string("/\0", 2)) == std::string::npos;
    if (!valid) throw EDatabaseError("Invalid table name: '" + name + "'");
}

}  // namespace

Connection::Connection(const Driver& driver, const std::string& path)
    : driver_(driver), location_(path.empty() ? "/" : path) {
    std::error_code error;
    bool usable = path.find('\0') == std::string::npos;
    if (usable && std::filesystem::is_directory(location_, error)) return;
    if (usable && std::filesystem::is_regular_file(location_, error) &&
        driver_.isDatabaseFile(location_)) {
        folder_ = false;
        return;
    }
    throw EDatabaseError("Invalid database path: '" + path + "'");
}

std::unique_ptr<TableReader> Connection::openTable(const std::string& name) const {
    if (!folder_) return driver_.openTableOfFile(location_, name);
    CheckTableFileName(name);
    std::filesystem::path file = location_ / name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw EDatabaseError("Table does not exist: '" + name + "'");
    }
    return driver_.openTableFile(file);
}
