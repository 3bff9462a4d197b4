/*
 * Joins the lines of a query and cuts the table name off the one accepted form of statement.
 */
#include "database/Statement.h"

#include <strings.h>

#include "platform/Exception.h"

std::string SelectedTableName(const std::vector<std::string>& sqlLines) {
    static const std::string kSelect = "select * from ";
    std::string text;
    for (size_t i = 0; i < sqlLines.size(); ++i) {
        if (i > 0) text += '\n';
        text += sqlLines[i];
    }
    bool select = text.size() >= kSelect.size() &&
                  strncasecmp(text.c_str(), kSelect.c_str(), kSelect.size()) == 0;
    std::string name = select ? text.substr(kSelect.size()) : std::string();
    // A line break after the prefix means a further line, so even an empty second line is refused.
    if (!select || name.find_first_of("\r\n") != std::string::npos) {
        throw EDatabaseError("Unsupported SQL statement: '" + text + "'");
    }
    return name;
}
