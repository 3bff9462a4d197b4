#pragma once

#include <QString>

// What tells one file from another: for a file that exists, its device and inode, so that
// another name of it (a relative path, a symbolic or a hard link) is the same file; for one
// that does not, its absolute path without "." and "..".
QString FileIdentity(const QString& path);
