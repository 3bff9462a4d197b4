#pragma once

#include <memory>
#include <string>
#include <vector>

#include "database/Connection.h"

class Query;

// A database connection: a driver by name and its parameters as name=value lines; the
// drivers read "path=", a folder of table files or one database file. DatabaseName,
// DriverName and Params change only while disconnected, else EDatabaseError.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The name by which queries find this database (Query::SetDatabaseName).
    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const std::string& name);

    const std::string& DriverName() const { return driverName_; }
    void SetDriverName(const std::string& name);

    const std::vector<std::string>& Params() const { return params_; }
    void ClearParams();
    void AddParam(const std::string& line);
    // The text after "=" of the first line whose name (without regard to case) is `name`;
    // empty when there is none.
    std::string ParamValue(const std::string& name) const;

    bool Connected() const { return connection_ != nullptr; }
    // true: finds the driver and connects it to "path="; EDatabaseError when the driver or the
    // path cannot be used. false: closes the queries that run over it, then disconnects;
    // nothing when not connected.
    void SetConnected(bool connected);

private:
    friend class Query;
    // Connects first when disconnected.
    std::unique_ptr<TableReader> openTable(const std::string& name);
    void attach(Query* query);
    void detach(Query* query);
    void checkDisconnected() const;

    std::string databaseName_;
    std::string driverName_;
    std::vector<std::string> params_;
    std::unique_ptr<Connection> connection_;
    std::vector<Query*> queries_;
};
