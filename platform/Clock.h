#pragma once

#include <cstdint>
#include <functional>

#include "platform/DateTime.h"

// The clock seam: tests and the driver set "now"; otherwise the system clock.
TDateTime ClockNow();
// Calendar time in whole seconds (what the random generator is seeded from).
std::int64_t ClockSeconds();

// nullptr restores the system clock. Gives the clock set before, nullptr for the system's.
std::function<TDateTime()> SetClockForTesting(std::function<TDateTime()> now);
