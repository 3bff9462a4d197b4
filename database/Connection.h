#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "database/Driver.h"

// A driver connected to its "path=": a folder of table files, or one database file of named
// tables. An empty path is the root folder, which is what a table path such as "/goods.db"
// leaves as its folder part.
class Connection {
public:
    // EDatabaseError when the path is neither an existing folder nor a database file that the
    // driver reads.
    Connection(const Driver& driver, const std::string& path);

    // In a folder, `name` is one file name inside it, refused when it would reach outside; in a
    // database file, the name of one of its tables. EDatabaseError when there is no such table.
    std::unique_ptr<TableReader> openTable(const std::string& name) const;

private:
    const Driver& driver_;
    std::filesystem::path location_;
    bool folder_ = true;
};
