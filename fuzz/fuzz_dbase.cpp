// Arbitrary bytes as a dBASE table, read through the database layer: no crash, no hang.

#include "fuzz/TableFuzzing.h"
#include "tests/database/TableWriters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static TableFuzzing fuzzing("table.dbf", [](const std::filesystem::path& file) {
        std::vector<DbaseColumn> columns = {{"NAME", 'C', 12},   {"PRICE", 'N', 10, 2},
                                            {"DAY", 'D', 8},     {"FLAG", 'L', 1},
                                            {"RATE", 'F', 8, 3}, {"NOTE", 'M', 10}};
        TableRows rows;
        for (int i = 0; i < 3; ++i) {
            rows.push_back({std::string("\xcc\xee\xeb\xee\xea\xee"), 1.5 * i,
                            DateValue{45000.0 + i}, double(i % 2), 0.125 * i, std::string("7")});
        }
        WriteDbaseTable(file, "LDID/201", columns, rows, {1});
    });
    fuzzing.run(data, size);
    return 0;
}
