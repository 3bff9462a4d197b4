#pragma once

// What the table fuzz targets share: an input becomes a table file in a folder of its own,
// which is then read through the database layer like an import reads it. An input whose first
// byte is odd is laid over a valid table of the format (byte by byte, exclusive or), so that
// the fuzzer reaches past the header checks; any other input is the whole file.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "database/Database.h"
#include "database/Query.h"
#include "platform/Exception.h"

class TableFuzzing {
public:
    // `makeValid` writes a valid table to the path it is given.
    template <typename MakeValid>
    TableFuzzing(const std::string& tableName, MakeValid makeValid)
        : folder_(std::filesystem::temp_directory_path() /
                  ("tetrad-fuzz-" + std::to_string(getpid()))),
          table_(tableName) {
        std::filesystem::create_directories(folder_);
        std::filesystem::path valid = folder_ / ("valid-" + tableName);
        makeValid(valid);
        std::ifstream in(valid, std::ios::binary);
        valid_.assign(std::istreambuf_iterator<char>(in), {});
        std::filesystem::remove(valid);
    }
    ~TableFuzzing() { std::filesystem::remove_all(folder_); }

    void run(const std::uint8_t* data, size_t size) {
        std::string bytes(reinterpret_cast<const char*>(data), size);
        if (size > 0 && (data[0] & 1) && !valid_.empty()) {
            bytes = valid_;
            for (size_t i = 1; i < size; ++i)
                bytes[(i - 1) % bytes.size()] ^= char(data[i]);
        }
        std::ofstream(folder_ / table_, std::ios::binary | std::ios::trunc) << bytes;
        read();
    }

private:
    void read() {
        Database db;
        db.SetDriverName("STANDARD");
        db.AddParam("path=" + folder_.string());
        Query q;
        q.SetDatabase(&db);
        q.AddSQL("select * from " + table_);
        try {
            q.Open();
            for (; !q.Eof(); q.Next()) {
                for (int i = 0; i < q.FieldCount(); ++i) {
                    const Field& field = q.Fields(i);
                    field.AsString();
                    try {
                        field.AsFloat();
                    } catch (const EConvertError&) {
                    }
                }
            }
        } catch (const EDatabaseError&) {
        }
    }

    std::filesystem::path folder_;
    std::string table_;
    std::string valid_;
};
