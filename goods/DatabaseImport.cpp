/*
 * Splits a table path into the folder that goes to the connection and the file name that goes into
 * the SELECT, then copies the open query's rows into the goods list. Connecting and opening each
 * split the path themselves, so both need the same path, connecting first. Rows wait in a
 * GoodsWriter until reading ends, so an error halfway leaves the list untouched.
 */
#include "goods/DatabaseImport.h"

#include <utility>

#include "goods/GoodsWriter.h"
#include "platform/PathSeparator.h"

DatabasePath SplitDatabasePath(const std::string& path) {
    // "/data/goods.dbf" gives "/data" and "goods.dbf"; the separator itself goes into neither
    // part.
    size_t separator = path.rfind(PathSeparator);
    if (separator == std::string::npos) return {path, {}};
    return {path.substr(0, separator), path.substr(separator + 1)};
}

std::string PathParamLine(const DatabasePath& path) {
    return "path=" + path.folder;
}

std::string SelectStatement(const DatabasePath& path) {
    return "select * from " + path.tableFileName;
}

bool ConnectDatabase(Database& database, const std::string& driverName,
                     const std::string& tablePath) {
    try {
        DatabasePath path = SplitDatabasePath(tablePath);
        database.SetConnected(false);
        database.ClearParams();
        database.SetDriverName(driverName);
        database.AddParam(PathParamLine(path));
        database.SetConnected(true);
        return true;
    } catch (...) {
        database.SetConnected(false);
        database.ClearParams();
        return false;
    }
}

void OpenDatabaseTable(Query& query, const std::string& tablePath) {
    query.Close();
    query.ClearSQL();
    query.AddSQL(SelectStatement(SplitDatabasePath(tablePath)));
    query.Open();
}

std::vector<std::string> QueryFieldNames(const Query& query) {
    std::vector<std::string> names;
    for (int i = 0; i < query.FieldCount(); ++i)
        names.push_back(query.Fields(i).FieldName());
    return names;
}

ImportOutcome ImportDatabaseRows(Query& query, Goods& list,
                                 const std::function<int()>& namePosition,
                                 const std::function<int()>& pricePosition) {
    GoodsWriter writer(list);
    bool more = false;
    while (!query.Eof()) {
        // Asked only when Eof() has shown that a row is left: a table of exactly 10000 rows ends
        // as complete, and a 10001st row makes the import cut.
        if (!writer.hasRoom()) {
            more = true;
            break;
        }
        std::string name = query.Fields(namePosition()).AsString();
        const double price = query.Fields(pricePosition()).AsFloat();
        writer.add(std::move(name), price);
        query.Next();
    }
    return writer.finish(more);
}
