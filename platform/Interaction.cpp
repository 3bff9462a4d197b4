/*
 * Keeps one process-wide pointer to the object that talks to the user and reads the program's
 * title from its executable path.
 */
#include "platform/Interaction.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <stdexcept>
#include <utility>

namespace {

Interaction* installedInteraction = nullptr;

}  // namespace

Interaction& CurrentInteraction() {
    if (!installedInteraction)
        throw std::logic_error("no user interaction installed: SetInteraction was not called");
    return *installedInteraction;
}

Interaction* SetInteraction(Interaction* interaction) {
    return std::exchange(installedInteraction, interaction);
}

QString ApplicationTitle() {
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // A file named `tetrad.bin.old` gives `tetrad`.
    return name.section(u'.', 0, 0);
}
