// Arbitrary bytes as an OpenDocument spreadsheet, read as "Open" reads one: the reader may refuse
// them, but must neither crash nor hang.

#include <cstdint>
#include <new>
#include <string_view>

#include "platform/Exception.h"
#include "spreadsheet/ods/OdsLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    sheetfiles::LoadNotes notes;
    try {
        ods::LoadOds(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.ods",
                     notes);
    } catch (const EOleException&) {
    } catch (const std::bad_alloc&) {
        // Past the memory an open may take.
    }
    return 0;
}
