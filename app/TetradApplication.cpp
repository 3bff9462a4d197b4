#include "app/TetradApplication.h"

#include "platform/ErrorReport.h"

TetradApplication::TetradApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The desktop entry the desktop matches the program's windows with.
    setDesktopFileName(QStringLiteral("com.example.Tetrad"));
}

bool TetradApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
