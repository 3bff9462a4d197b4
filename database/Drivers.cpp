/*
 * Matches a driver name to one of two drivers, and picks the table of a database file when no
 * table name was given, refusing to guess among several.
 */
#include <strings.h>

#include <cstring>

#include "database/AccessDriver.h"
#include "database/Driver.h"
#include "database/StandardDriver.h"
#include "platform/Exception.h"

namespace {

bool SameName(const std::string& name, const char* driver) {
    // Equal lengths are required first, so a mere prefix such as "STAND" does not match.
    return name.size() == std::strlen(driver) && strncasecmp(name.data(), driver, name.size()) == 0;
}

}  // namespace

const Driver& FindDriver(const std::string& driverName) {
    if (SameName(driverName, "STANDARD")) return StandardDriver();
    if (SameName(driverName, "MSACCESS")) return AccessDriver();
    throw EDatabaseError("Database driver not available: '" + driverName + "'");
}

const std::string& OnlyTableName(const std::vector<std::string>& tables,
                                 const std::filesystem::path& file) {
    if (tables.empty()) {
        throw EDatabaseError("'" + file.filename().string() + "' holds no table");
    }
    if (tables.size() > 1) {
        throw EDatabaseError("'" + file.filename().string() +
                             "' holds several tables: choose one of them");
    }
    // The reference points into the caller's vector, which must outlive its use.
    return tables.front();
}
