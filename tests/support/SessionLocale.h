#pragma once

#include <QLocale>
#include <string>

#include "tests/support/SeamGuards.h"

// A user's session in the locale NAME ("ru_RU", "de_DE.UTF-8") for the length of a test, as the
// program runs in it: the process locale as the C library has it (UseSessionLocale: every
// category from NAME, the numbers back to "C"), Qt's default locale and the user's format
// settings from the same locale. All of it is put back when the guard ends. A locale that is not
// compiled on this machine fails the test, naming it; ok() then says false.
class SessionLocaleGuard {
public:
    explicit SessionLocaleGuard(const std::string& name);
    ~SessionLocaleGuard();
    SessionLocaleGuard(const SessionLocaleGuard&) = delete;
    SessionLocaleGuard& operator=(const SessionLocaleGuard&) = delete;

    bool ok() const { return ok_; }

private:
    std::string before_;
    QLocale qtBefore_;
    FormatSettingsGuard settings_;
    bool ok_ = false;
};
