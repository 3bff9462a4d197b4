#pragma once

#include <gtest/gtest.h>

#include "platform/DateTime.h"

// Checks the time of day a date value carries.
inline void ExpectTime(TDateTime value, TimeParts expected) {
    const TimeParts time = DecodeTime(value);
    EXPECT_EQ(time.hour, expected.hour);
    EXPECT_EQ(time.minute, expected.minute);
    EXPECT_EQ(time.second, expected.second);
    EXPECT_EQ(time.msec, expected.msec);
}
