#include <cstring>
#include <fstream>
#include <iostream>

#include "app/TetradApplication.h"
#include "drive/ScriptRunner.h"

namespace {

// Standard error carries the driver's own reason for stopping; of Qt's messages only the
// critical ones join it, not the warnings of a platform without windows.
void ForwardCriticalMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << message.toStdString() << std::endl;
}

}  // namespace

// tetrad-drive [--display] [SCRIPT]: runs the commands of SCRIPT, or of standard input, on the
// program's main window. The windows stay offscreen unless --display asks for the desktop's
// display or QT_QPA_PLATFORM names a platform.
int main(int argc, char** argv) {
    bool display = false;
    const char* scriptPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0) {
            display = true;
        } else if (!scriptPath) {
            scriptPath = argv[i];
        } else {
            std::cerr << "usage: tetrad-drive [--display] [SCRIPT]" << std::endl;
            return 2;
        }
    }
    std::ifstream file;
    if (scriptPath && std::strcmp(scriptPath, "-") != 0) {
        file.open(scriptPath);
        if (!file) {
            std::cerr << "tetrad-drive: cannot read " << scriptPath << std::endl;
            return 2;
        }
    }
    if (!display && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    qInstallMessageHandler(ForwardCriticalMessages);
    // The driver's own arguments are not for Qt, which would read --display as an X display.
    int qtArgc = 1;
    TetradApplication application(qtArgc, argv);
    ScriptRunner driver(file.is_open() ? static_cast<std::istream&>(file) : std::cin, std::cout,
                        std::cerr);
    driver.Begin();
    return TetradApplication::exec();
}
