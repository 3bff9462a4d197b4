/*
 * Keeps one process-wide list of registered databases and finds one by name; where two share a
 * name, the one registered first is found.
 */
#include "database/Session.h"

#include <strings.h>

#include <algorithm>
#include <vector>

#include "database/Database.h"

namespace {

// Built on first use, so a Database created during static initialization can already register
// itself.
std::vector<Database*>& Databases() {
    static std::vector<Database*> databases;
    return databases;
}

}  // namespace

void RegisterDatabase(Database* database) {
    Databases().push_back(database);
}

void UnregisterDatabase(Database* database) {
    auto& databases = Databases();
    databases.erase(std::remove(databases.begin(), databases.end(), database), databases.end());
}

Database* FindDatabase(const std::string& name) {
    if (name.empty()) return nullptr;
    for (Database* database : Databases()) {
        const std::string& own = database->DatabaseName();
        if (own.size() == name.size() && strncasecmp(own.data(), name.data(), name.size()) == 0) {
            return database;
        }
    }
    return nullptr;
}
