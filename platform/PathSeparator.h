#pragma once

#include <QDir>
#include <QString>

// The separator of a path's parts where the program joins or splits paths itself (the
// notebook's file, a database table's path): "\" on Windows, "/" elsewhere.
#ifdef _WIN32
inline constexpr char PathSeparator = '\\';
#else
inline constexpr char PathSeparator = '/';
#endif

// A path as the system writes it: with "\" on Windows, where Qt's dialogs give "/".
inline QString NativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}
