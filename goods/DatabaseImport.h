#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/Database.h"
#include "database/Query.h"
#include "goods/Goods.h"
#include "goods/ImportOutcome.h"

// What the user is told when the connect step fails, and when a field is not chosen.
inline constexpr std::string_view BadDatabasePathMessage =
    "Указан неправильный путь к файлу базы данных!";
inline constexpr std::string_view BadFieldsMessage = "Неправильно указаны поля данных таблицы!";

// The database table import's steps, which the main window's handlers call with their
// database connection, query and controls' texts.

// A table path split at its last "/": the folder part before it and the table file name
// after it. A path without "/" is all folder part and has an empty table file name.
struct DatabasePath {
    std::string folder;
    std::string tableFileName;
};
DatabasePath SplitDatabasePath(const std::string& path);

// The connection's one parameter line and the query's one line of SQL for a table path.
std::string PathParamLine(const DatabasePath& path);
std::string SelectStatement(const DatabasePath& path);

// The connect step: disconnects, clears the parameters, sets the driver name as it is and
// "path=" + the folder part, connects. Any error is caught: the database is disconnected,
// its parameters cleared and false returned.
bool ConnectDatabase(Database& database, const std::string& driverName,
                     const std::string& tablePath);

// The open step, after a connect step that succeeded: closes the query, sets its SQL to
// "select * from " + the table file name and opens it. Errors are not caught.
void OpenDatabaseTable(Query& query, const std::string& tablePath);

// The field names of an open query in table order; none for a closed one.
std::vector<std::string> QueryFieldNames(const Query& query);

// Reads the rows of an open query into the goods list: for each row the name from the field
// at namePosition() (AsString) and the price from the field at pricePosition() (AsFloat),
// both positions asked again for every row. An error (a position outside the fields, a price
// that is not a number) propagates and leaves the list as it was.
ImportOutcome ImportDatabaseRows(Query& query, Goods& list,
                                 const std::function<int()>& namePosition,
                                 const std::function<int()>& pricePosition);
