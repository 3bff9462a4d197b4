/*
 * Puts the functions of AccessFile behind the Driver interface, as one stateless object shared by
 * all callers.
 */
#include "database/AccessDriver.h"

#include "database/AccessFile.h"
#include "platform/Exception.h"

namespace {

class Access : public Driver {
public:
    bool isDatabaseFile(const std::filesystem::path& file) const override {
        return IsAccessFile(file);
    }

    // The file is tested first because AccessTables answers a foreign file with an empty list, not
    // an error. The test, the listing and the opening each run a reader of their own.
    std::unique_ptr<TableReader> openTableFile(const std::filesystem::path& file) const override {
        if (!IsAccessFile(file)) {
            throw EDatabaseError("'" + file.filename().string() + "' is not an Access database");
        }
        return OpenAccessTable(file, OnlyTableName(AccessTables(file), file));
    }

    std::unique_ptr<TableReader> openTableOfFile(const std::filesystem::path& file,
                                                 const std::string& name) const override {
        return OpenAccessTable(file, name);
    }
};

}  // namespace

const Driver& AccessDriver() {
    static const Access driver;
    return driver;
}
