#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/FieldValue.h"

// One open table: its fields in table order, then its rows one by one. Readers raise
// EDatabaseError for a file they cannot read.
class TableReader {
public:
    virtual ~TableReader() = default;
    virtual const std::vector<FieldDef>& fields() const = 0;
    // Reads the next row into `row`, one value per field; false after the last row.
    virtual bool next(std::vector<FieldValue>& row) = 0;
};

// A database driver: the table formats it reads. A connection's "path=" names either a folder
// of table files or one database file that holds tables by name.
class Driver {
public:
    virtual ~Driver() = default;
    // Whether `file` is a database file of named tables that this driver reads.
    virtual bool isDatabaseFile(const std::filesystem::path& file) const = 0;
    // Opens a table file found in the connection's folder.
    virtual std::unique_ptr<TableReader> openTableFile(const std::filesystem::path& file) const = 0;
    // Opens the table `name` of a database file.
    virtual std::unique_ptr<TableReader> openTableOfFile(const std::filesystem::path& file,
                                                         const std::string& name) const = 0;
};

// The driver of a driver name (without regard to case); EDatabaseError for a name with no
// driver here, the empty name included.
const Driver& FindDriver(const std::string& driverName);

// The one table of a database file reached as a table file; EDatabaseError when the file holds
// none or several.
const std::string& OnlyTableName(const std::vector<std::string>& tables,
                                 const std::filesystem::path& file);
