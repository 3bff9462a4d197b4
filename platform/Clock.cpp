/*
 * Gives the current time as a TDateTime or as whole seconds, from the system clock unless a
 * replacement function is set, which then serves both.
 */
#include "platform/Clock.h"

#include <QDateTime>
#include <cmath>
#include <ctime>
#include <utility>

namespace {

std::function<TDateTime()>& testClock() {
    static std::function<TDateTime()> clock;
    return clock;
}

}  // namespace

TDateTime ClockNow() {
    if (testClock()) return testClock()();
    // Read once, so that date and time belong to the same instant even around midnight.
    QDateTime now = QDateTime::currentDateTime();
    QDate d = now.date();
    QTime t = now.time();
    return EncodeDate(d.year(), d.month(), d.day()) +
           EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
}

std::int64_t ClockSeconds() {
    if (testClock()) return static_cast<std::int64_t>(std::floor(testClock()() * 86400.0));
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::function<TDateTime()> SetClockForTesting(std::function<TDateTime()> now) {
    // Returns the previous clock, so that a caller can put it back.
    return std::exchange(testClock(), std::move(now));
}
