#include "batch/FileIdentity.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif
#include <QDir>
#include <QFile>
#include <QFileInfo>

// On Windows the device and inode are the volume's serial number and the file's index on it,
// which the file keeps under every name it has.
QString FileIdentity(const QString& path) {
#ifdef _WIN32
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION information;
        const bool known = GetFileInformationByHandle(file, &information);
        CloseHandle(file);
        if (known) {
            const quint64 index =
                (quint64(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
            return QStringLiteral("inode %1 on %2")
                .arg(index)
                .arg(information.dwVolumeSerialNumber);
        }
    }
#else
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) == 0)
        return QStringLiteral("inode %1 on %2").arg(status.st_ino).arg(status.st_dev);
#endif
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
