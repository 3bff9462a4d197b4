/*
 * Converts between calendar dates, times of day and the single double that holds both, and between
 * that double and text. Encoding counts days arithmetically and refuses impossible dates and
 * times; decoding splits the value at its whole part and leaves the calendar work to QDate. The
 * text functions build on the decoders, and the current time is read through ClockNow, so a
 * replaced clock affects Now and Date alike.
 */
#include "platform/DateTime.h"

#include <QDate>
#include <cmath>
#include <cstdio>

#include "platform/Clock.h"
#include "platform/Exception.h"

namespace {

// Days from 1 January of year 1 to 30 December 1899, the date values' day 0.
constexpr int DateDelta = 693594;

int DaysBeforeYear(int year) {
    int y = year - 1;
    // The divisions count the leap days of the years already complete: one in four, less the
    // centuries, plus every fourth century.
    return y * 365 + y / 4 - y / 100 + y / 400;
}

int DayOfYearStart(int year, int month) {
    static const int before[2][13] = {{0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
                                      {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335}};
    // The month indexes the row directly and must be 1 to 12; entry 0 is only padding.
    return before[IsLeapYear(year) ? 1 : 0][month];
}

}  // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInAMonth(int year, int month) {
    static const int days[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year)) return 29;
    // There is no range check here, so the caller must pass a month from 1 to 12.
    return days[month];
}

TDateTime EncodeDate(int year, int month, int day) {
    // The month is tested before the day because DaysInAMonth uses it as an array index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInAMonth(year, month)) {
        throw EConvertError("Invalid argument to date encode");
    }
    // 1 January of year 1 counts as day 1. For 1 January 1900 the sum is 693595 + 0 + 1, and
    // taking off DateDelta leaves 2.
    return double(DaysBeforeYear(year) + DayOfYearStart(year, month) + day - DateDelta);
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999) {
        throw EConvertError("Invalid argument to time encode");
    }
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / MSecsPerDay;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, msec);
}

namespace {

// The day number of a date value, as days since 1 January of year 1 plus one. Before day 0
// the fraction is still a time of day after midnight, so the day is the value truncated.
long long DayNumber(TDateTime value) {
    // For -1.25 this takes day -1, 29 December 1899, and DecodeTime reads the .25 as 06:00.
    // Rounding down instead would give the day before.
    return static_cast<long long>(std::trunc(value)) + DateDelta;
}

}  // namespace

DateParts DecodeDate(TDateTime value) {
    long long days = DayNumber(value);
    // Day number 1 is 1 January of year 1 itself, hence the minus one.
    QDate date = QDate(1, 1, 1).addDays(days - 1);
    return {static_cast<std::uint16_t>(date.year()), static_cast<std::uint16_t>(date.month()),
            static_cast<std::uint16_t>(date.day())};
}

TimeParts DecodeTime(TDateTime value) {
    double fraction = std::fabs(value - std::trunc(value));
    long long ms = std::llround(fraction * MSecsPerDay);
    // A fraction just short of a full day can round up to 24:00. It is held at 23:59:59.999,
    // because DecodeDate would not move on to the next day.
    if (ms >= static_cast<long long>(MSecsPerDay)) ms = static_cast<long long>(MSecsPerDay) - 1;
    return {static_cast<std::uint16_t>(ms / 3600000), static_cast<std::uint16_t>(ms / 60000 % 60),
            static_cast<std::uint16_t>(ms / 1000 % 60), static_cast<std::uint16_t>(ms % 1000)};
}

TDateTime StartOfAYear(int year) {
    return EncodeDate(year, 1, 1);
}
TDateTime EndOfAYear(int year) {
    return EncodeDateTime(year, 12, 31, 23, 59, 59, 999);
}
TDateTime StartOfAMonth(int year, int month) {
    return EncodeDate(year, month, 1);
}
TDateTime EndOfAMonth(int year, int month) {
    return EncodeDateTime(year, month, DaysInAMonth(year, month), 23, 59, 59, 999);
}

TDateTime WithTimeOfDay(TDateTime day, TDateTime timeOf) {
    const double whole = std::trunc(day);
    const double time = std::fabs(timeOf - std::trunc(timeOf));
    // Day -3 with a time of 0.25 gives -3.25, which decodes to the same day at 06:00; adding would
    // give -2.75 and change the day.
    return whole < 0 ? whole - time : whole + time;
}

std::string DateToStr(TDateTime value, const FormatSettings& settings) {
    DateParts parts = DecodeDate(value);
    QDate date(parts.year, parts.month, parts.day);
    return date.toString(QString::fromStdString(settings.ShortDateFormat)).toStdString();
}

std::optional<TDateTime> ParseShortDate(const QString& text, const FormatSettings& settings) {
    const QString format = QString::fromStdString(settings.ShortDateFormat);
    const bool twoDigitYear = format.contains("yy") && !format.contains("yyyy");
    QDate day;
    // The four-digit reading goes first, so a year typed in full is kept as typed and misses the
    // century shift below. The replacement works on a copy because the original format is needed
    // again.
    if (twoDigitYear) day = QDate::fromString(text, QString(format).replace("yy", "yyyy"));
    if (!day.isValid()) {
        day = QDate::fromString(text, format);
        // Qt places two-digit years in 1900 to 1999, so "49" is read as 1949 and moved to 2049,
        // while "50" stays 1950.
        if (twoDigitYear && day.isValid() && day.year() < 1950) day = day.addYears(100);
    }
    // The year limits match those of EncodeDate, so a date out of range gives an empty result
    // rather than an exception.
    if (!day.isValid() || day.year() < 1 || day.year() > 9999) return std::nullopt;
    return EncodeDate(day.year(), day.month(), day.day());
}

std::string TimeToStr(TDateTime value) {
    const TimeParts parts = DecodeTime(value);
    char text[32];
    // Milliseconds are cut off, not rounded: 14:30:59.999 is written "14:30:59".
    std::snprintf(text, sizeof text, "%u:%02u:%02u", unsigned(parts.hour), unsigned(parts.minute),
                  unsigned(parts.second));
    return text;
}

std::string DateTimeToStr(TDateTime value, const FormatSettings& settings) {
    // Zero falls in this range too and is written "0:00:00", not as a date.
    if (value >= 0 && value < 1) return TimeToStr(value);
    const TimeParts time = DecodeTime(value);
    if (time.hour == 0 && time.minute == 0 && time.second == 0 && time.msec == 0) {
        return DateToStr(value, settings);
    }
    return DateToStr(value, settings) + " " + TimeToStr(value);
}

TDateTime Now() {
    return ClockNow();
}
TDateTime Date() {
    return std::floor(ClockNow());
}
