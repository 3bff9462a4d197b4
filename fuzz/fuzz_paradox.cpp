// Arbitrary bytes as a Paradox table, read through the database layer: no crash, no hang.

#include "fuzz/TableFuzzing.h"
#include "tests/database/TableWriters.h"

// Runs inputs through one TableFuzzing object, built on the first call and kept for later ones.
// The writer passed to it makes a table of three rows whose nine columns each have a different
// field type.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static TableFuzzing fuzzing("table.db", [](const std::filesystem::path& file) {
        std::vector<ParadoxColumn> columns = {
            {"Name", pxfAlpha, 12},  {"Price", pxfNumber, 8},   {"Count", pxfLong, 4},
            {"Day", pxfDate, 4},     {"Sum", pxfBCD, 2},        {"Memo", pxfMemoBLOb, 14},
            {"Flag", pxfLogical, 1}, {"When", pxfTimestamp, 8}, {"Small", pxfShort, 2}};
        TableRows rows;
        for (int i = 0; i < 3; ++i) {
            // Values follow the column order and vary with i: the row for i = 2 has price 3.0, sum
            // 4.5, flag 0 and small -2.
            rows.push_back({std::string("\xcc\xee\xeb\xee\xea\xee"), 1.5 * i, double(i),
                            DateValue{45000.0 + i}, 2.25 * i, std::string("memo"), double(i % 2),
                            DateValue{45000.5 + i}, double(-i)});
        }
        WriteParadoxTable(file, 1251, columns, rows);
    });
    fuzzing.run(data, size);
    return 0;
}
