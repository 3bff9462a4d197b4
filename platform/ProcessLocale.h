#pragma once

#include <string>

// Puts the process's numeric locale (LC_NUMERIC) back to "C". The application object sets the
// whole process locale from the environment; called right after it, this keeps the C library's
// numbers ("%g", strtod) and those of every library handed numbers (libxlsxwriter, mdbtools,
// shapelib, pxlib, libgsf, SQLite) in "." whatever the user's desktop locale. The user's own
// syntax comes from FormatSettings alone.
void UseCNumbers();

// The C library's name of the locale a user's session in NAME has: NAME itself when it names a
// code set ("de_DE.UTF-8") or is "C" or "POSIX", else NAME in UTF-8 ("ru_RU" gives
// "ru_RU.UTF-8"), as desktops have it.
std::string SessionLocaleName(const std::string& name);

// The process locale of a user's session in NAME, as the program runs in it: every category from
// SessionLocaleName(NAME), then the numbers back to "C" (UseCNumbers). False, with nothing
// changed, when that locale is not compiled on this machine.
bool UseSessionLocale(const std::string& name);
