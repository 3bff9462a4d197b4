/*
 * Holds the connection settings and the list of queries running over them. The settings change
 * only while no connection exists, and opening a table connects on demand. Disconnecting closes
 * the attached queries before the connection goes.
 */
#include "database/Database.h"

#include <strings.h>

#include <algorithm>

#include "database/Query.h"
#include "database/Session.h"
#include "platform/Exception.h"

Database::Database() {
    RegisterDatabase(this);
}

Database::~Database() {
    SetConnected(false);
    UnregisterDatabase(this);
}

void Database::checkDisconnected() const {
    if (Connected()) throw EDatabaseError("Cannot perform this operation on an open database");
}

void Database::SetDatabaseName(const std::string& name) {
    checkDisconnected();
    databaseName_ = name;
}

void Database::SetDriverName(const std::string& name) {
    checkDisconnected();
    driverName_ = name;
}

void Database::ClearParams() {
    checkDisconnected();
    params_.clear();
}

void Database::AddParam(const std::string& line) {
    checkDisconnected();
    params_.push_back(line);
}

std::string Database::ParamValue(const std::string& name) const {
    for (const std::string& line : params_) {
        size_t equals = line.find('=');
        // A line without "=" gives npos, which fails the length test. For "path", "PATH=/data"
        // yields "/data" while "pathname=x" is passed over.
        if (equals == name.size() && strncasecmp(line.data(), name.data(), equals) == 0) {
            return line.substr(equals + 1);
        }
    }
    return {};
}

void Database::SetConnected(bool connected) {
    if (connected == Connected()) return;
    if (connected) {
        // When either step throws, connection_ stays null and the database still counts as
        // disconnected.
        connection_ = std::make_unique<Connection>(FindDriver(driverName_), ParamValue("path"));
        return;
    }
    // Only detach shrinks queries_, so each Close must lead to it or this loop would not end.
    while (!queries_.empty())
        queries_.back()->Close();
    connection_.reset();
}

std::unique_ptr<TableReader> Database::openTable(const std::string& name) {
    SetConnected(true);
    return connection_->openTable(name);
}

void Database::attach(Query* query) {
    queries_.push_back(query);
}

void Database::detach(Query* query) {
    queries_.erase(std::remove(queries_.begin(), queries_.end(), query), queries_.end());
}
