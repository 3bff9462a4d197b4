/*
 * Runs a query by finding its database, opening the table named in the SQL text and keeping one
 * current row that is refilled in place. Open() builds the fields over the definitions and the
 * row, then reads the first row; Next() replaces the values until the reader has no more. An open
 * query is attached to its database, and Close() detaches it and drops the reader, fields and row
 * together.
 */
#include "database/Query.h"

#include "database/Database.h"
#include "database/Session.h"
#include "database/Statement.h"
#include "platform/Exception.h"

namespace {

void CheckClosed(bool active) {
    if (active) throw EDatabaseError("Cannot perform this operation on an open dataset");
}

}  // namespace

Query::~Query() {
    Close();
}

void Query::SetDatabaseName(const std::string& name) {
    CheckClosed(Active());
    databaseName_ = name;
    database_ = nullptr;
}

void Query::SetDatabase(Database* database) {
    CheckClosed(Active());
    database_ = database;
    databaseName_ = database ? database->DatabaseName() : std::string();
}

void Query::ClearSQL() {
    Close();
    sql_.clear();
}

void Query::AddSQL(const std::string& line) {
    Close();
    sql_.push_back(line);
}

Database* Query::database() const {
    if (database_) return database_;
    if (Database* found = FindDatabase(databaseName_)) return found;
    throw EDatabaseError("Database not found: '" + databaseName_ + "'");
}

void Query::Open() {
    if (Active()) return;
    Database* db = database();
    std::string table = SelectedTableName(sql_);
    // This call may throw, so no member of the query is changed before it returns.
    std::unique_ptr<TableReader> reader = db->openTable(table);
    defs_ = reader->fields();
    row_.assign(defs_.size(), FieldValue());
    fields_.clear();
    fields_.reserve(defs_.size());
    for (size_t i = 0; i < defs_.size(); ++i)
        fields_.emplace_back(defs_[i], row_[i]);
    // From here the query counts as active, which lets Close() undo the opening if the first read
    // fails.
    reader_ = std::move(reader);
    openOn_ = db;
    db->attach(this);
    eof_ = false;
    try {
        readRow();
    } catch (...) {
        Close();
        throw;
    }
}

void Query::Close() {
    if (!Active()) return;
    // openOn_ is the database that Open() used, so detaching does not depend on a new lookup by
    // name.
    openOn_->detach(this);
    openOn_ = nullptr;
    reader_.reset();
    fields_.clear();
    row_.clear();
    defs_.clear();
    eof_ = true;
}

void Query::Next() {
    if (!eof_) readRow();
}

void Query::readRow() {
    bool more = false;
    try {
        more = reader_->next(row_);
    } catch (...) {
        // The reader may have filled part of the row before it threw; this clears it, and the set
        // eof_ stops further reads by Next().
        endRows();
        throw;
    }
    if (!more) endRows();
}

// No current row: every field reads as empty. The values are replaced in place, so the fields
// keep pointing at them.
void Query::endRows() {
    eof_ = true;
    row_.assign(row_.size(), FieldValue());
}

const Field& Query::Fields(int index) const {
    if (index < 0 || index >= FieldCount()) throw EListError(ListIndexErrorMessage(index));
    return fields_[static_cast<size_t>(index)];
}
