#pragma once

#include "platform/ScriptedInteraction.h"

// The driver's interaction: scripted answers and printed lines, and besides the printed line
// the real help window, so that a script can press keys in it.
class DriveInteraction : public ScriptedInteraction {
public:
    using ScriptedInteraction::ScriptedInteraction;

    void ShowHelp(const QString& path, int context) override;
};
