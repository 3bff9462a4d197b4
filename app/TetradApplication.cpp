#include "app/TetradApplication.h"

#include <QLibraryInfo>
#include <csignal>

#include "platform/ErrorReport.h"
#include "platform/ProcessLocale.h"

bool LoadQtRussianTexts(QTranslator& translator) {
    return translator.load(QStringLiteral("qtbase_ru"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

TetradApplication::TetradApplication(int& argc, char** argv) : QApplication(argc, argv) {
    UseCNumbers();
    // The desktop entry the desktop matches the program's windows with.
    setDesktopFileName(QStringLiteral("com.example.Tetrad"));
    setApplicationVersion(QStringLiteral("1.3.0.0"));
    if (LoadQtRussianTexts(qtTexts_)) installTranslator(&qtTexts_);
    // A write past the file-size limit then fails with its error, which the save reports,
    // instead of ending the program and leaving its temporary file behind.
    std::signal(SIGXFSZ, SIG_IGN);
}

bool TetradApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
