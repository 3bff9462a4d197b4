/*
 * Asks the SQLite reader first and leaves other files to the Access one; a null byte gives none.
 */
#include "database/DatabaseTables.h"

#include "database/AccessFile.h"
#include "database/SqliteFile.h"

std::vector<std::string> DatabaseFileTables(const std::string& path) {
    if (path.find('\0') != std::string::npos) return {};
    std::filesystem::path file(path);
    if (IsSqliteFile(file)) return SqliteTables(file);
    return AccessTables(file);
}
