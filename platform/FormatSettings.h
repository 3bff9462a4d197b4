#pragma once

#include <string>

class QLocale;

// The locale settings that conversions and date texts use.
struct FormatSettings {
    char DecimalSeparator = ',';
    std::string ShortDateFormat = "dd.MM.yyyy";  // a Qt date format string
    std::string ThousandSeparator = "\u00A0";    // UTF-8; a no-break space

    // The settings the program is made for: decimal comma, dd.MM.yyyy, no-break space groups.
    static FormatSettings Russian();
    // The settings of a locale; the C/POSIX locale has none and gives Russian().
    static FormatSettings FromLocale(const QLocale& locale);
};

// The user's settings, read once from QLocale::system() on first use. The UI and the
// spreadsheet component read them here; core code takes FormatSettings as an argument.
const FormatSettings& UserFormatSettings();
// Replaces the user's settings (the driver's `locale` command, tests); the settings before.
FormatSettings SetUserFormatSettings(const FormatSettings& settings);
