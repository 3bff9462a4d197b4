#include "app/TetradApplication.h"

#include "platform/ErrorReport.h"

TetradApplication::TetradApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TetradApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
