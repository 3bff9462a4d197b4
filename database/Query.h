#pragma once

#include <memory>
#include <string>
#include <vector>

#include "database/Driver.h"
#include "database/Field.h"

class Database;

// A query over a database connection. Its SQL text is "select * from " and a table name, the
// only statement the layer runs. After Open it stands on the table's first row; Eof() is true
// when there is no current row. A closed query has no fields.
class Query {
public:
    Query() = default;
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // The query runs over the Database of this name (see Database::SetDatabaseName), or over
    // the one given by SetDatabase. Both only while closed, else EDatabaseError.
    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const std::string& name);
    void SetDatabase(Database* database);

    // Changing the SQL text closes the query.
    const std::vector<std::string>& SQL() const { return sql_; }
    void ClearSQL();
    void AddSQL(const std::string& line);

    // Connects the database when it is not connected. EDatabaseError when the statement cannot
    // be run: not "select * from " + a name, no such table, a file that is not a table.
    void Open();
    void Close();
    bool Active() const { return reader_ != nullptr; }

    bool Eof() const { return eof_; }
    // Moves one row on; nothing at the end.
    void Next();

    int FieldCount() const { return static_cast<int>(fields_.size()); }
    // EListError "List index out of bounds (%d)" for a position outside 0..FieldCount()-1.
    const Field& Fields(int index) const;

private:
    Database* database() const;
    void readRow();
    void endRows();

    std::string databaseName_;
    Database* database_ = nullptr;
    Database* openOn_ = nullptr;
    std::vector<std::string> sql_;
    std::unique_ptr<TableReader> reader_;
    std::vector<FieldDef> defs_;
    std::vector<FieldValue> row_;
    std::vector<Field> fields_;
    bool eof_ = true;
};
