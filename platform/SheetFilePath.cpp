/*
 * Builds the path from the cleaned sheet name and the workbook's name, as text only, without
 * touching the disk.
 */
#include "platform/SheetFilePath.h"

#include <QDir>
#include <QFileInfo>

QString SheetFilePath(const QString& path, const QString& sheetName, const QString& extension) {
    const QFileInfo file(path);
    QString name = sheetName;
    for (QChar& c : name) {
        if (c < u' ' || QStringView(u"/\\:*?\"<>|").contains(c)) c = u'.';
    }
    // Only the last suffix can go, in any letter case: with "csv", "a.b.CSV" gives "a.b", while
    // "a.b" stays whole.
    const bool hasExtension = file.suffix().compare(extension, Qt::CaseInsensitive) == 0;
    const QString base = hasExtension ? file.completeBaseName() : file.fileName();
    return file.dir().filePath(base + u'-' + name + u'.' + extension);
}
