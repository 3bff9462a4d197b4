#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/FormatSettings.h"

// A date value: days since 30 December 1899, the fraction the time of day.
using TDateTime = double;

constexpr double MSecsPerDay = 86400000.0;

// Raise EConvertError "Invalid argument to date encode" for a day that does not exist.
TDateTime EncodeDate(int year, int month, int day);
// Raise EConvertError "Invalid argument to time encode" for a bad time.
TDateTime EncodeTime(int hour, int minute, int second, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec);

struct DateParts {
    std::uint16_t year;
    std::uint16_t month;
    std::uint16_t day;
};
DateParts DecodeDate(TDateTime value);

struct TimeParts {
    std::uint16_t hour;
    std::uint16_t minute;
    std::uint16_t second;
    std::uint16_t msec;
};
TimeParts DecodeTime(TDateTime value);

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);

TDateTime StartOfAYear(int year);              // 1 January, 00:00
TDateTime EndOfAYear(int year);                // 31 December, 23:59:59.999
TDateTime StartOfAMonth(int year, int month);  // day 1, 00:00
TDateTime EndOfAMonth(int year, int month);    // last day, 23:59:59.999

// The day of `day` with the time of day of `timeOf`, as a date picker holds a date: a negative
// date value counts its time of day away from zero, as its day does.
TDateTime WithTimeOfDay(TDateTime day, TDateTime timeOf);

// The date part only, as text in the settings' short date format (a Qt date format string).
std::string DateToStr(TDateTime value, const FormatSettings& settings);
// A date typed in the settings' short date format, as the day's date value (no time of day).
// A format with a two-digit year also takes a four-digit one; two digits mean 1950 to 2049.
std::optional<TDateTime> ParseShortDate(const QString& text, const FormatSettings& settings);
// The time of day as the class library writes it under Russian settings: hours without a
// leading zero, minutes and seconds with two digits ("9:05:00", "14:30:00").
std::string TimeToStr(TDateTime value);
// The date in the short date format, then a blank and the time of day when it has one; a
// value with no date part (below 1) is the time of day alone.
std::string DateTimeToStr(TDateTime value, const FormatSettings& settings);

// "Today" and "now" come from the clock seam (Clock.h).
TDateTime Now();
TDateTime Date();
