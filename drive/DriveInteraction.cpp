#include "drive/DriveInteraction.h"

#include <QFileInfo>

#include "platform/widgets/QtInteraction.h"

void DriveInteraction::ShowHelp(const QString& path, int context) {
    ScriptedInteraction::ShowHelp(path, context);
    // A document it cannot read would bring up a message box that no script could answer.
    if (QFileInfo(path).isReadable()) QtInteraction().ShowHelp(path, context);
}
