#pragma once

#include <string>

class Database;

// The databases of the program by DatabaseName, through which a query finds its connection.
// Each Database enters itself when it is created and leaves when it is destroyed.
void RegisterDatabase(Database* database);
void UnregisterDatabase(Database* database);
// The database of that name (without regard to case), or nullptr; never for an empty name.
Database* FindDatabase(const std::string& name);
