// Arbitrary bytes as a web page, read as "Open" reads an HTML table saved as .xls: no crash, no
// hang.

#include <cstdint>
#include <new>
#include <string_view>

#include "platform/Exception.h"
#include "spreadsheet/html/HtmlLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    sheetfiles::LoadNotes notes;
    try {
        html::LoadHtmlTable(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xls",
                            FormatSettings::Russian(), notes);
    } catch (const EOleException&) {
    } catch (const std::bad_alloc&) {
        // Past the memory an open may take.
    }
    return 0;
}
