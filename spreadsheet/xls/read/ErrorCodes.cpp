/*
 * Maps the one-byte error codes of cell records to the text a cell shows; callers test for nullptr
 * before they store the result.
 */
#include "spreadsheet/xls/read/ErrorCodes.h"

namespace xls {

const char* ErrorText(std::uint8_t code) {
    switch (code) {
        case 0x00:
            return "#NULL!";
        case 0x07:
            return "#DIV/0!";
        case 0x0F:
            return "#VALUE!";
        case 0x17:
            return "#REF!";
        case 0x1D:
            return "#NAME?";
        case 0x24:
            return "#NUM!";
        case 0x2A:
            return "#N/A";
        default:
            return nullptr;
    }
}

}  // namespace xls
