#pragma once

// Writers of small tables in their own formats, each through the format's own library
// (pxlib, shapelib, SQLite), for the tests and the benchmarks. Texts are written as the bytes
// given, which are in the table's code page.

extern "C" {
#include <paradox.h>
}
#include <shapefil.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "database/FieldValue.h"
#include "platform/DateTime.h"

using TableRows = std::vector<std::vector<FieldValue>>;

// A Paradox field: a pxlib field type and its size (for pxfBCD the count of decimals).
struct ParadoxColumn {
    std::string name;
    int type;
    int size;
};

namespace table_writers {

// Paradox counts days from 1 January of year 1 as day 1: pxlib's own day numbers.
inline long ParadoxDay(TDateTime date) {
    DateParts parts = DecodeDate(date);
    return PX_GregorianToSdn(parts.year, parts.month, parts.day) - 1721425;
}

inline void PutParadoxValue(pxdoc_t* doc, const ParadoxColumn& column, char* data,
                            const FieldValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return;
    const auto* text = std::get_if<std::string>(&value);
    const auto* number = std::get_if<double>(&value);
    const auto* date = std::get_if<DateValue>(&value);
    switch (column.type) {
        case pxfAlpha: {
            std::string cut = text->substr(0, static_cast<size_t>(column.size));
            PX_put_data_alpha(doc, data, column.size, cut.data());
            break;
        }
        case pxfMemoBLOb: {
            // The memo kept whole in the record: its bytes, then its size in the 10-byte tail.
            std::memcpy(data, text->data(), text->size());
            auto size = static_cast<std::uint32_t>(text->size());
            char* tail = data + column.size - 10;
            for (int i = 0; i < 4; ++i)
                tail[4 + i] = static_cast<char>(size >> (8 * i));
            break;
        }
        case pxfNumber:
        case pxfCurrency:
            PX_put_data_double(doc, data, 8, *number);
            break;
        case pxfShort:
            PX_put_data_short(doc, data, 2, static_cast<short>(*number));
            break;
        case pxfLong:
        case pxfAutoInc:
            PX_put_data_long(doc, data, 4, static_cast<int>(*number));
            break;
        case pxfLogical:
            PX_put_data_byte(doc, data, 1, *number != 0 ? 1 : 0);
            break;
        case pxfBCD: {
            char digits[64];
            std::snprintf(digits, sizeof digits, "%.*f", column.size, *number);
            PX_put_data_bcd(doc, data, column.size, digits);
            break;
        }
        case pxfDate:
            PX_put_data_long(doc, data, 4, static_cast<int>(ParadoxDay(date->value)));
            break;
        case pxfTimestamp: {
            TimeParts time = DecodeTime(date->value);
            double ms =
                ((time.hour * 60.0 + time.minute) * 60.0 + time.second) * 1000.0 + time.msec;
            PX_put_data_double(doc, data, 8, ParadoxDay(date->value) * 86400000.0 + ms);
            break;
        }
        case pxfTime:
            PX_put_data_long(doc, data, 4, static_cast<int>(*number));
            break;
        default:
            throw std::logic_error("no writer for this Paradox field type");
    }
}

}  // namespace table_writers

// Writes a Paradox table declaring `codePage` (e.g. 1251, 866, 1252).
inline void WriteParadoxTable(const std::filesystem::path& file, int codePage,
                              const std::vector<ParadoxColumn>& columns, const TableRows& rows) {
    pxdoc_t* doc = PX_new();
    auto* fields = static_cast<pxfield_t*>(
        doc->malloc(doc, columns.size() * sizeof(pxfield_t), "fixture fields"));
    int recordSize = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        fields[i].px_fname = PX_strdup(doc, columns[i].name.c_str());
        fields[i].px_ftype = static_cast<char>(columns[i].type);
        fields[i].px_flen = columns[i].type == pxfBCD ? 17 : columns[i].size;
        fields[i].px_fdc = columns[i].type == pxfBCD ? columns[i].size : 0;
        recordSize += fields[i].px_flen;
    }
    std::FILE* out = std::fopen(file.c_str(), "w+b");
    if (out == nullptr || PX_create_fp(doc, fields, static_cast<int>(columns.size()), out,
                                       pxfFileTypNonIndexDB) < 0) {
        throw std::runtime_error("cannot create the Paradox table " + file.string());
    }
    doc->px_head->px_doscodepage = codePage;
    // Setting the table name writes the header again, now with the code page.
    PX_set_tablename(doc, "fixture");
    std::vector<char> record(static_cast<size_t>(recordSize));
    for (const auto& row : rows) {
        std::fill(record.begin(), record.end(), '\0');
        int offset = 0;
        for (size_t i = 0; i < columns.size(); ++i) {
            table_writers::PutParadoxValue(doc, columns[i], record.data() + offset, row[i]);
            offset += fields[i].px_flen;
        }
        if (PX_put_record(doc, record.data()) < 0) throw std::runtime_error("PX_put_record failed");
    }
    PX_close(doc);
    PX_delete(doc);
    std::fclose(out);
}

// A dBASE field: its type letter ('C', 'N', 'F', 'D', 'L', ...), width and decimals.
struct DbaseColumn {
    std::string name;
    char type;
    int width;
    int decimals = 0;
};

// Writes a dBASE table. `codePage` is "LDID/n" for a language driver byte, any other text for
// a .cpg file beside the table, or empty for neither. Numbers go into N and F fields, dates
// into D fields, numbers as yes (non-zero) or no into L fields, and text as raw bytes.
inline void WriteDbaseTable(const std::filesystem::path& file, const std::string& codePage,
                            const std::vector<DbaseColumn>& columns, const TableRows& rows,
                            const std::vector<int>& deletedRows = {}) {
    DBFHandle dbf = DBFCreateEx(file.c_str(), codePage.empty() ? nullptr : codePage.c_str());
    if (dbf == nullptr) throw std::runtime_error("cannot create the dBASE table " + file.string());
    for (const auto& column : columns) {
        DBFAddNativeFieldType(dbf, column.name.c_str(), column.type, column.width, column.decimals);
    }
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            const FieldValue& value = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            char type = columns[static_cast<size_t>(c)].type;
            if (std::holds_alternative<std::monostate>(value)) {
                DBFWriteNULLAttribute(dbf, r, c);
            } else if (const auto* text = std::get_if<std::string>(&value)) {
                if (type == 'C') {
                    DBFWriteStringAttribute(dbf, r, c, text->c_str());
                } else {
                    DBFWriteAttributeDirectly(dbf, r, c, const_cast<char*>(text->c_str()));
                }
            } else if (const auto* date = std::get_if<DateValue>(&value)) {
                DateParts parts = DecodeDate(date->value);
                char digits[16];
                std::snprintf(digits, sizeof digits, "%04d%02d%02d", parts.year, parts.month,
                              parts.day);
                DBFWriteAttributeDirectly(dbf, r, c, digits);
            } else if (type == 'L') {
                DBFWriteLogicalAttribute(dbf, r, c, std::get<double>(value) != 0 ? 'T' : 'F');
            } else {
                DBFWriteDoubleAttribute(dbf, r, c, std::get<double>(value));
            }
        }
    }
    for (int r : deletedRows)
        DBFMarkRecordDeleted(dbf, r, 1);
    DBFClose(dbf);
}

// Runs SQL statements in one transaction on an SQLite database file, made when missing.
inline void WriteSqliteDatabase(const std::filesystem::path& file,
                                const std::vector<std::string>& statements) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open the SQLite database " + file.string());
    }
    std::string script = "begin;";
    for (const auto& statement : statements)
        script += statement + ";";
    script += "commit;";
    char* error = nullptr;
    int result = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (result != SQLITE_OK) throw std::runtime_error("SQLite: " + message);
}
