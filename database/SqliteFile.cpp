/*
 * Reads tables of SQLite databases through a connection with limits on value size and working
 * time. SqliteDatabase owns the connection and its clock; prepares and steps go through its
 * timed(), which turns an exceeded limit into EDatabaseError. SqliteTable checks the wanted name
 * against the list of user tables, prepares a select over it and hands out one row per step.
 * Listing the tables and opening one use separate connections, and so separate time allowances,
 * while the statements on one connection share a clock.
 */
#include "database/SqliteFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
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

// What one value may cost: no more than a few megabytes.
constexpr int MaxValueBytes = 4 << 20;

// The time the library has worked on one database so far, counted while it steps or
// prepares; its progress handler stops a statement once the limit is passed.
struct WorkTime {
    std::chrono::milliseconds limit;
    std::chrono::steady_clock::duration used{};
    std::chrono::steady_clock::time_point since{};
    bool running = false;

    // A call still under way counts too: with 6 seconds used before and a step now running for 5,
    // a limit of 10 seconds is exceeded. Time between calls, when running is false, is left out,
    // so a slow caller does not use up the allowance.
    bool exceeded() const {
        const auto now = std::chrono::steady_clock::now();
        return used + (running ? now - since : std::chrono::steady_clock::duration()) > limit;
    }
};

// A result other than zero makes SQLite abandon the statement with SQLITE_INTERRUPT, which timed()
// turns into an exception.
int StopWhenTooLong(void* time) {
    return static_cast<const WorkTime*>(time)->exceeded() ? 1 : 0;
}

// Opened read-only (the file is never written, but a -wal file beside it is read, so its rows
// are current), with the schema not trusted: functions with side effects stay out of views,
// triggers and generated columns. Values are limited as above, the time to `timeLimit`.
class SqliteDatabase {
public:
    SqliteDatabase(const std::filesystem::path& file, std::chrono::milliseconds timeLimit)
        : file_(file), time_(std::make_unique<WorkTime>(WorkTime{timeLimit})) {
        sqlite3* db = nullptr;
        const int result =
            sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        // SQLite usually hands back a connection even when opening fails, so it is taken into
        // ownership before the result is tested and gets closed when the constructor throws.
        db_.reset(db);
        if (result != SQLITE_OK) {
            throw EDatabaseError("'" + file.filename().string() + "' cannot be opened");
        }
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        // A longer string, blob or row makes the call fail with SQLITE_TOOBIG, which timed() also
        // turns into an exception.
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, MaxValueBytes);
        // The handler is called about every 100 instructions of SQLite's virtual machine. SQLite
        // keeps the bare pointer, so the clock sits on the heap at a fixed address.
        sqlite3_progress_handler(db, 100, StopWhenTooLong, time_.get());
    }

    sqlite3* get() const { return db_.get(); }

    // Runs `work` (a prepare or a step) on the clock; a result that says it ran past the
    // limits raises the layer's error.
    template <typename Work>
    int timed(Work work) {
        time_->since = std::chrono::steady_clock::now();
        time_->running = true;
        const int result = work();
        time_->used += std::chrono::steady_clock::now() - time_->since;
        time_->running = false;
        if (result == SQLITE_INTERRUPT || result == SQLITE_TOOBIG || result == SQLITE_NOMEM) {
            throw EDatabaseError("Не удалось прочитать базу данных «" + file_.string() +
                                 "»: таблица требует слишком много памяти или времени.");
        }
        return result;
    }

private:
    std::filesystem::path file_;
    // Declared before db_, so that the connection holding its address is closed before the clock
    // is freed.
    std::unique_ptr<WorkTime> time_;
    SqliteHandle db_;
};

SqliteStatement Prepare(SqliteDatabase& db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    const int result = db.timed(
        [&] { return sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &statement, nullptr); });
    SqliteStatement prepared(statement);
    if (result != SQLITE_OK) throw EDatabaseError(sqlite3_errmsg(db.get()));
    return prepared;
}

std::vector<std::string> TableNames(SqliteDatabase& db) {
    // In a LIKE pattern a bare underscore matches any character; escaped, it stands for itself, so
    // sqlite_sequence is left out while a table named sqliteData is kept.
    SqliteStatement statement =
        Prepare(db,
                "select name from sqlite_master where type = 'table' "
                "and name not like 'sqlite\\_%' escape '\\' order by rowid");
    std::vector<std::string> names;
    while (db.timed([&] { return sqlite3_step(statement.get()); }) == SQLITE_ROW) {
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
    // The order matters: INT is looked for first, as SQLite does, so CHARINT is a number.
    // VARCHAR(20) is text, and a type that matches nothing, such as DECIMAL or DATE, is a number.
    // A column declared without a type arrives as a null pointer and counts as text.
    if (has("INT")) return FieldType::Number;
    if (has("CHAR") || has("CLOB") || has("TEXT") || has("BLOB") || type.empty()) {
        return FieldType::Text;
    }
    return FieldType::Number;
}

// Doubling the quotes inside keeps the whole name a single SQL identifier: a"b becomes "a""b".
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
    SqliteTable(const std::filesystem::path& file, const std::string& name,
                std::chrono::milliseconds timeLimit);

    const std::vector<FieldDef>& fields() const override { return fields_; }
    bool next(std::vector<FieldValue>& row) override;

private:
    SqliteDatabase db_;
    // Declared after db_, so the statement is finalized before its connection closes;
    // sqlite3_close refuses to close while statements remain.
    SqliteStatement rows_;
    std::vector<FieldDef> fields_;
};

SqliteTable::SqliteTable(const std::filesystem::path& file, const std::string& name,
                         std::chrono::milliseconds timeLimit)
    : db_(file, timeLimit) {
    std::vector<std::string> tables = TableNames(db_);
    // The comparison is exact, including case, and the list holds neither views nor SQLite's own
    // tables, so these are refused before the select is prepared.
    if (std::find(tables.begin(), tables.end(), name) == tables.end()) {
        throw EDatabaseError("Table does not exist: '" + name + "'");
    }
    rows_ = Prepare(db_, "select * from " + QuotedName(name));
    int count = sqlite3_column_count(rows_.get());
    for (int i = 0; i < count; ++i) {
        fields_.push_back({BytesToUtf8(sqlite3_column_name(rows_.get(), i)),
                           TypeOf(sqlite3_column_decltype(rows_.get(), i))});
    }
}

bool SqliteTable::next(std::vector<FieldValue>& row) {
    const int result = db_.timed([&] { return sqlite3_step(rows_.get()); });
    if (result == SQLITE_DONE) return false;
    if (result != SQLITE_ROW) throw EDatabaseError(sqlite3_errmsg(db_.get()));
    sqlite3_stmt* statement = rows_.get();
    for (int i = 0; i < static_cast<int>(fields_.size()); ++i) {
        FieldValue& value = row[static_cast<size_t>(i)];
        // SQLite gives types to values rather than columns, so the kind is chosen anew for each
        // value: a column declared INTEGER can still deliver text in some rows. The kind in
        // fields_ comes from the declaration alone.
        switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER:
                value = double(sqlite3_column_int64(statement, i));
                break;
            case SQLITE_FLOAT:
                value = NumberValue(sqlite3_column_double(statement, i));
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                // A blob of length zero comes back as a null pointer, for which an empty string
                // stands in; NULL values take the default branch instead.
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
    // The 16 bytes compared include the terminating zero. A shorter file does not count, not even
    // an empty one, which SQLite itself would open as an empty database.
    return opened.isOpen() && ReadAt(opened.fd(), head, sizeof head, 0) == sizeof head &&
           std::memcmp(head, kHeader, sizeof kHeader) == 0;
}

std::vector<std::string> SqliteTables(const std::filesystem::path& file,
                                      std::chrono::milliseconds timeLimit) {
    try {
        SqliteDatabase db(file, timeLimit);
        return TableNames(db);
    } catch (const EDatabaseError&) {
        // Running past the time limit ends here as well, so an empty list can mean a failed read
        // as well as a database without user tables.
        return {};
    }
}

std::unique_ptr<TableReader> OpenSqliteTable(const std::filesystem::path& file,
                                             const std::string& name,
                                             std::chrono::milliseconds timeLimit) {
    return std::make_unique<SqliteTable>(file, name, timeLimit);
}
