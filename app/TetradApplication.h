#pragma once

#include <QApplication>

#include "app/TetradCoreApplication.h"

// The application object of the program with windows (TetradApplicationOf), which the desktop
// matches the program's windows to by its desktop entry.
class TetradApplication : public TetradApplicationOf<QApplication> {
public:
    TetradApplication(int& argc, char** argv);
};
