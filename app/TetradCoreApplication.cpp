#include "app/TetradCoreApplication.h"

#include <QLibraryInfo>
#include <csignal>

#include "platform/ProcessLocale.h"

bool LoadQtRussianTexts(QTranslator& translator) {
    return translator.load(QStringLiteral("qtbase_ru"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void PrepareApplication(QCoreApplication& application, QTranslator& qtTexts) {
    UseCNumbers();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.3.0.0"));
    if (LoadQtRussianTexts(qtTexts)) application.installTranslator(&qtTexts);
#ifdef SIGXFSZ
    // A write past the file-size limit then fails with its error, which the save reports,
    // instead of ending the program and leaving its temporary file behind.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
