// Arbitrary bytes as a dBASE table, read through the database layer: no crash, no hang.

#include "fuzz/TableFuzzing.h"
#include "fuzz/ValidInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static TableFuzzing fuzzing("table.dbf", WriteValidDbase);
    fuzzing.run(data, size);
    return 0;
}
