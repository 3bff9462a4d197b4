#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "platform/Clock.h"
#include "platform/FormatSettings.h"
#include "platform/Interaction.h"
#include "platform/Random.h"

// Scoped guards over the program's global seams. Each keeps the seam's value when it is made,
// sets the test's own, and puts the kept value back when it ends, also when an assertion leaves
// the test early: the next test in the same process never sees what this one set. A test may set
// the seam again while its guard lives; the guard still puts back the value from before it.
template <class Value, auto set>
class SeamGuard {
public:
    explicit SeamGuard(Value value) : before_(set(std::move(value))) {}
    ~SeamGuard() { set(std::move(before_)); }
    SeamGuard(const SeamGuard&) = delete;
    SeamGuard& operator=(const SeamGuard&) = delete;

private:
    Value before_;
};

// The interaction (SetInteraction).
using InteractionGuard = SeamGuard<Interaction*, &SetInteraction>;
// The clock (SetClockForTesting); nullptr for the system clock.
using ClockGuard = SeamGuard<std::function<TDateTime()>, &SetClockForTesting>;
// The random seed (SetRandomSeedOverride); std::nullopt for a seed from the clock.
using SeedGuard = SeamGuard<std::optional<std::uint32_t>, &SetRandomSeedOverride>;
// The user's locale settings (SetUserFormatSettings).
using FormatSettingsGuard = SeamGuard<FormatSettings, &SetUserFormatSettings>;
