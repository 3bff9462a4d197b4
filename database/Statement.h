#pragma once

#include <string>
#include <vector>

// The one statement the layer runs is "select * from " followed by a table name (the keywords
// without regard to case). Everything after "select * from " is the name, unchanged: never SQL
// text. Returns the name from the lines of a query's SQL; EDatabaseError for any other text.
std::string SelectedTableName(const std::vector<std::string>& sqlLines);
