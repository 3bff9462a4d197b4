#include "app/TetradApplication.h"

TetradApplication::TetradApplication(int& argc, char** argv)
    : TetradApplicationOf<QApplication>(argc, argv) {
    // The desktop entry the desktop matches the program's windows with.
    setDesktopFileName(QStringLiteral("com.example.Tetrad"));
}
