/*
 * Drains a TableReader into plain vectors for comparison: one row buffer, sized to the field
 * count, is passed to next() again and again and copied after each successful call.
 */
#pragma once

#include <vector>

#include "database/Driver.h"

// Every row of a table, read to its end.
inline std::vector<std::vector<FieldValue>> ReadAllRows(TableReader& reader) {
    std::vector<std::vector<FieldValue>> rows;
    std::vector<FieldValue> row(reader.fields().size());
    while (reader.next(row))
        rows.push_back(row);
    return rows;
}

inline std::vector<std::string> FieldNamesOf(const TableReader& reader) {
    std::vector<std::string> names;
    for (const auto& field : reader.fields())
        names.push_back(field.name);
    return names;
}
