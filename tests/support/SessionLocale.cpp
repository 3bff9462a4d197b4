/*
 * Switches the C library, Qt and the user's format settings to one locale and back. The old C
 * locale is copied into a string, because later setlocale calls may overwrite the text it returns.
 */
#include "tests/support/SessionLocale.h"

#include <gtest/gtest.h>

#include <clocale>

#include "platform/ProcessLocale.h"

SessionLocaleGuard::SessionLocaleGuard(const std::string& name)
    : before_(std::setlocale(LC_ALL, nullptr)), settings_(UserFormatSettings()) {
    ok_ = UseSessionLocale(name);
    if (!ok_) {
        ADD_FAILURE() << "the locale " << SessionLocaleName(name)
                      << " is not compiled on this machine: add it to /etc/locale.gen and run "
                         "locale-gen (scripts/setup does so for the locales the tests use)";
        return;
    }
    const QLocale chosen(QString::fromStdString(name));
    QLocale::setDefault(chosen);
    SetUserFormatSettings(FormatSettings::FromLocale(chosen));
}

SessionLocaleGuard::~SessionLocaleGuard() {
    std::setlocale(LC_ALL, before_.c_str());
    // The format settings need no line here: settings_ restores them when the members are
    // destroyed, after this body.
    QLocale::setDefault(qtBefore_);
}
