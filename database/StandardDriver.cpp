/*
 * Chooses the reader for a table file: SQLite by its header, dBASE by its extension, and Paradox
 * for what remains. The driver keeps no state, so one shared instance serves all callers.
 */
#include "database/StandardDriver.h"

#include <strings.h>

#include "database/DbaseTable.h"
#include "database/ParadoxTable.h"
#include "database/SqliteFile.h"

namespace {

bool HasDbaseExtension(const std::filesystem::path& file) {
    return strcasecmp(file.extension().string().c_str(), ".dbf") == 0;
}

class Standard : public Driver {
public:
    bool isDatabaseFile(const std::filesystem::path& file) const override {
        return IsSqliteFile(file);
    }

    std::unique_ptr<TableReader> openTableFile(const std::filesystem::path& file) const override {
        // The header is tested before the extension, so an SQLite database named .dbf still opens
        // as SQLite. A file of another kind reaches the Paradox reader, which refuses it with
        // EDatabaseError.
        if (IsSqliteFile(file))
            return OpenSqliteTable(file, OnlyTableName(SqliteTables(file), file));
        if (HasDbaseExtension(file)) return OpenDbaseTable(file);
        return OpenParadoxTable(file);
    }

    std::unique_ptr<TableReader> openTableOfFile(const std::filesystem::path& file,
                                                 const std::string& name) const override {
        return OpenSqliteTable(file, name);
    }
};

}  // namespace

const Driver& StandardDriver() {
    static const Standard driver;
    return driver;
}
