#include "batch/FileIdentity.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString FileIdentity(const QString& path) {
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) == 0)
        return QStringLiteral("inode %1 on %2").arg(status.st_ino).arg(status.st_dev);
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
