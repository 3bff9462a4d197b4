#pragma once

#include <QString>

#include "platform/Interaction.h"

// The open-file dialog in the class library's model, shared by the three browse buttons.
class OpenDialog {
public:
    QString Filter;  // "Description|mask|Description|mask"
    unsigned Options = ofHideReadOnly | ofEnableSizing;
    QString FileName;  // the last file chosen

    // Runs the dialog through the interaction seam; true when a file was chosen.
    bool Execute();
};
