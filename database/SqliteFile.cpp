#include "database/SqliteFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/RegularFile.h"

namespace {

constexpr char kHeader[] = "SQLite format 3";  // and its terminating zero: 16 bytes

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

SqliteHandle OpenReadOnly(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    SqliteHandle handle(db);
    if (result != SQLITE_OK) {
        throw EDatabaseError("'" + file.filename().string() + "' cannot be opened");
    }
    return handle;
}

SqliteStatement Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    SqliteStatement prepared(statement);
    if (result != SQLITE_OK) throw EDatabaseError(sqlite3_errmsg(db));
    return prepared;
}

std::vector<std::string> TableNames(sqlite3* db) {
    SqliteStatement statement =
        Prepare(db,
                "select name from sqlite_master where type = 'table' "
                "and name not like 'sqlite\\_%' escape '\\' order by rowid");
    std::vector<std::string> names;
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(statement.get(), 0);
        if (name != nullptr) names.emplace_back(reinterpret_cast<const char*>(name));
    }
    return names;
}

// The kind of a column's values by its declared type, after SQLite's rules of type affinity.
FieldType TypeOf(const char* declared) {
    std::string type = declared ? declared : "";
    for (char& c : type)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
    if (has("INT")) return FieldType::Number;
    if (has("CHAR") || has("CLOB") || has("TEXT") || has("BLOB") || type.empty()) {
        return FieldType::Text;
    }
    return FieldType::Number;
}

std::string QuotedName(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

class SqliteTable : public TableReader {
public:
    SqliteTable(const std::filesystem::path& file, const std::string& name);

    const std::vector<FieldDef>& fields() const override { return fields_; }
    bool next(std::vector<FieldValue>& row) override;

private:
    SqliteHandle db_;
    SqliteStatement rows_;
    std::vector<FieldDef> fields_;
};

SqliteTable::SqliteTable(const std::filesystem::path& file, const std::string& name)
    : db_(OpenReadOnly(file)) {
    std::vector<std::string> tables = TableNames(db_.get());
    if (std::find(tables.begin(), tables.end(), name) == tables.end()) {
        throw EDatabaseError("Table does not exist: '" + name + "'");
    }
    rows_ = Prepare(db_.get(), "select * from " + QuotedName(name));
    int count = sqlite3_column_count(rows_.get());
    for (int i = 0; i < count; ++i) {
        fields_.push_back({BytesToUtf8(sqlite3_column_name(rows_.get(), i)),
                           TypeOf(sqlite3_column_decltype(rows_.get(), i))});
    }
}

bool SqliteTable::next(std::vector<FieldValue>& row) {
    int result = sqlite3_step(rows_.get());
    if (result == SQLITE_DONE) return false;
    if (result != SQLITE_ROW) throw EDatabaseError(sqlite3_errmsg(db_.get()));
    sqlite3_stmt* statement = rows_.get();
    for (int i = 0; i < static_cast<int>(fields_.size()); ++i) {
        FieldValue& value = row[static_cast<size_t>(i)];
        switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER:
                value = double(sqlite3_column_int64(statement, i));
                break;
            case SQLITE_FLOAT:
                value = NumberValue(sqlite3_column_double(statement, i));
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const char* bytes = static_cast<const char*>(sqlite3_column_blob(statement, i));
                int size = sqlite3_column_bytes(statement, i);
                value =
                    BytesToUtf8(std::string_view(bytes ? bytes : "", static_cast<size_t>(size)));
                break;
            }
            default:
                value = std::monostate();
        }
    }
    return true;
}

}  // namespace

bool IsSqliteFile(const std::filesystem::path& file) {
    RegularFile opened(file.string());
    char head[sizeof kHeader] = {};
    return opened.isOpen() && ::pread(opened.fd(), head, sizeof head, 0) == sizeof head &&
           std::memcmp(head, kHeader, sizeof kHeader) == 0;
}

std::vector<std::string> SqliteTables(const std::filesystem::path& file) {
    try {
        SqliteHandle db = OpenReadOnly(file);
        return TableNames(db.get());
    } catch (const EDatabaseError&) {
        return {};
    }
}

std::unique_ptr<TableReader> OpenSqliteTable(const std::filesystem::path& file,
                                             const std::string& name) {
    return std::make_unique<SqliteTable>(file, name);
}
