// Arbitrary bytes as delimited text, read as "Open" reads a .csv file: no crash, no hang.

#include <cstdint>
#include <new>
#include <string_view>

#include "platform/Exception.h"
#include "spreadsheet/csv/CsvLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    sheetfiles::LoadNotes notes;
    try {
        csv::LoadDelimitedText(std::string_view(reinterpret_cast<const char*>(data), size),
                               "fuzz.csv", FormatSettings::Russian(), notes);
    } catch (const EOleException&) {
    } catch (const std::bad_alloc&) {
        // Past the memory an open may take.
    }
    return 0;
}
