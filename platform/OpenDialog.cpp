/*
 * Feeds the last chosen file into each new dialog; cancelling leaves it unchanged.
 */
#include "platform/OpenDialog.h"

#include "platform/PathSeparator.h"

bool OpenDialog::Execute() {
    std::optional<QString> chosen = CurrentInteraction().OpenFile({Filter, Options, FileName});
    if (!chosen) return false;
    FileName = NativePath(*chosen);
    return true;
}
