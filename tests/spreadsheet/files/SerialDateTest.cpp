/*
 * Checks how serial day numbers of spreadsheet files turn into date values and back, under both
 * numbering systems. The trouble spot is early 1900, where the files count a 29 February that no
 * calendar has. The last test asks whether a number format, given by code or built-in id, marks a
 * date at all.
 */
#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "spreadsheet/files/SerialDate.h"
#include "spreadsheet/model/FormatCode.h"

namespace {

using sheetfiles::DateSystem;

TEST(SerialDate, ReadsTheDayNumberingOfEitherSystem) {
    struct Case {
        const char* what;
        double serial;
        DateSystem system;
        double value;
    };
    const Case cases[] = {
        {"1 January 1900", 1, DateSystem::From1900, EncodeDate(1900, 1, 1)},
        {"28 February 1900", 59, DateSystem::From1900, EncodeDate(1900, 2, 28)},
        {"the 29 February 1900 that never was", 60, DateSystem::From1900, EncodeDate(1900, 2, 28)},
        {"its noon", 60.5, DateSystem::From1900, EncodeDate(1900, 2, 28) + 0.5},
        {"1 March 1900", 61, DateSystem::From1900, EncodeDate(1900, 3, 1)},
        {"a day of this century", 45356, DateSystem::From1900, EncodeDate(2024, 3, 5)},
        {"a time of day", 0.375, DateSystem::From1900, 0.375},
        {"2 January 1904", 1, DateSystem::From1904, EncodeDate(1904, 1, 2)},
        {"a day of the 1904 system", 43894, DateSystem::From1904, EncodeDate(2024, 3, 5)},
        {"a time of day of the 1904 system", 0.5, DateSystem::From1904, 0.5},
        {"31 December 9999", 2958465, DateSystem::From1900, EncodeDate(9999, 12, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto value = sheetfiles::DateValueFromSerial(c.serial, c.system);
        ASSERT_TRUE(value);
        EXPECT_DOUBLE_EQ(*value, c.value);
        // Serials 59 and 60 both read as 28 February 1900, so the way back can give only one of
        // them, 59. The day that never was is therefore left out of the reverse check.
        if (c.serial != 60 && c.serial != 60.5) {
            EXPECT_DOUBLE_EQ(sheetfiles::SerialFromDateValue(*value, c.system), c.serial);
        }
    }
    EXPECT_FALSE(sheetfiles::DateValueFromSerial(-1, DateSystem::From1900));
    EXPECT_FALSE(sheetfiles::DateValueFromSerial(2958466, DateSystem::From1900));
}

TEST(SerialDate, EveryRealDateSurvivesARoundTrip) {
    // The values run from 1 January 1900 past the end of that February, where serial and value
    // stop differing by one: 60.25 is stored as 59.25, but 61.25 as 61.25. Quarters are exact in
    // binary, so strict equality holds.
    for (double value = 2; value < 70; ++value) {
        for (DateSystem system : {DateSystem::From1900, DateSystem::From1904}) {
            const double serial = sheetfiles::SerialFromDateValue(value + 0.25, system);
            if (system == DateSystem::From1904 && serial < 1) continue;  // before 1904
            EXPECT_EQ(sheetfiles::DateValueFromSerial(serial, system), value + 0.25) << value;
        }
    }
}

TEST(SerialDate, TellsDateFormats) {
    for (const char* code : {"dd.mm.yyyy", "DD.MM.YYYY", "d/m/yy", "h:mm:ss", "hh:mm;@",
                             "[$-419]dd mmmm yyyy", "yyyy\"г.\"", "mm:ss.0", "[Red]dd.mm.yy"}) {
        EXPECT_TRUE(sheet::IsDateFormatCode(code)) << code;
    }
    // Letters in quotes, after a backslash or in a colour or locale tag are no date fields.
    // Elapsed times such as [h]:mm:ss are refused too, since they are durations.
    for (const char* code :
         {"General", "0.00", "[Red]0", "#,##0 \"руб.\"", "0\\ \"шт\"", "@", "[$-419]# ##0,00",
          "0.00E+00", "_-* #,##0_-", "0.00\" sqm\"", "0.00\" m/s\"", "0\" items\"",
          "0.00\\ \\m\\/\\s", "[h]:mm:ss", "[hh]:mm:ss", "[mm]:ss", "[s]"}) {
        EXPECT_FALSE(sheet::IsDateFormatCode(code)) << code;
    }
    for (int id : {14, 17, 22, 45, 47})
        EXPECT_TRUE(sheetfiles::IsBuiltinDateFormat(id)) << id;
    // 46 lies between two date ids, yet it is the elapsed time [h]:mm:ss and is refused like such
    // codes above.
    for (int id : {0, 2, 13, 23, 44, 46, 48, 49})
        EXPECT_FALSE(sheetfiles::IsBuiltinDateFormat(id)) << id;
}

}  // namespace
