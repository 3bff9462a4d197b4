#include "app/TetradApplication.h"

#include <QLibraryInfo>

#include "platform/ErrorReport.h"

bool LoadQtRussianTexts(QTranslator& translator) {
    return translator.load(QStringLiteral("qtbase_ru"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

TetradApplication::TetradApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The desktop entry the desktop matches the program's windows with.
    setDesktopFileName(QStringLiteral("com.example.Tetrad"));
    setApplicationVersion(QStringLiteral("1.3.0.0"));
    if (LoadQtRussianTexts(qtTexts_)) installTranslator(&qtTexts_);
}

bool TetradApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
