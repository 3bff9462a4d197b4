#include "spreadsheet/files/SerialDate.h"

#include <cmath>

#include "spreadsheet/files/BuiltinFormats.h"
#include "spreadsheet/model/FormatCode.h"

namespace sheetfiles {

namespace {

// 31 December 9999 as a date value, the last day a spreadsheet shows.
constexpr double LastDateValue = 2958465;
// 1 January 1904 is date value 1462 + 1 (serial 0 of the 1904 system is its day 1462 + 0).
constexpr double Days1900To1904 = 1462;
// The serial of the 29 February 1900 that the 1900 system counts.
constexpr double LeapDaySerial = 60;

}  // namespace

std::optional<double> DateValueFromSerial(double serial, DateSystem system) {
    if (!(serial >= 0)) return std::nullopt;
    double value = serial;
    if (serial >= 1) {
        if (system == DateSystem::From1904) {
            value = serial + Days1900To1904;
        } else if (serial < LeapDaySerial) {
            value = serial + 1;
        } else if (serial < LeapDaySerial + 1) {
            value = serial - std::floor(serial) + LeapDaySerial;
        }
    }
    if (value >= LastDateValue + 1) return std::nullopt;
    return value;
}

double SerialFromDateValue(double value, DateSystem system) {
    if (value < 1 && value >= 0) return value;
    if (system == DateSystem::From1904) return value - Days1900To1904;
    return value < LeapDaySerial + 1 ? value - 1 : value;
}

bool IsBuiltinDateFormat(int id) {
    const std::optional<std::string> code = BuiltinFormatCode(id);
    return code && sheet::IsDateFormatCode(*code);
}

}  // namespace sheetfiles
