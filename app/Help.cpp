/*
 * Remembers one help file name for the whole program and finds the HTML document that stands for
 * it. SetHelpFile has to come before ShowHelpContext, which resolves the name anew at each call.
 */
#include "app/Help.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/CurrentDirectory.h"
#include "platform/Interaction.h"

namespace {

QString& helpFile() {
    static QString name;
    return name;
}

// Only the last extension is replaced and case is kept: `/vorad/VORAD.HLP` gives `VORAD.html`.
QString DocumentName(const QString& helpFile) {
    return QFileInfo(helpFile).completeBaseName() + ".html";
}

}  // namespace

void SetHelpFile(const QString& name) {
    helpFile() = name;
}

QString HelpFile() {
    return helpFile();
}

QStringList HelpFolders() {
    const QString executableFolder = QCoreApplication::applicationDirPath();
    return {QString::fromStdString(CurrentDirectory()), executableFolder, TETRAD_DATA_DIR,
            QDir::cleanPath(executableFolder + "/../share/tetrad")};
}

std::optional<QString> FindHelpDocument(const QString& helpFile, const QStringList& folders) {
    const QString document = DocumentName(helpFile);
    const QString folder = QFileInfo(helpFile).path();
    // A slash in the name confines the search to its own folder: `/vorad/VORAD.HLP` is not looked
    // for elsewhere, while `vorad.hlp` tries the folders in order.
    const QStringList searched = helpFile.contains(u'/') ? QStringList{folder} : folders;
    for (const QString& candidate : searched) {
        const QFileInfo info(QDir(candidate), document);
        if (info.isFile()) return info.absoluteFilePath();
    }
    return std::nullopt;
}

void ShowHelpContext(int context) {
    if (const std::optional<QString> document = FindHelpDocument(HelpFile(), HelpFolders())) {
        CurrentInteraction().ShowHelp(*document, context);
    } else {
        CurrentInteraction().ShowMessage("Не удаётся найти файл справки " +
                                         DocumentName(HelpFile()) + " (" + HelpFile() + ").");
    }
}
