/*
 * Asks the installed interaction for a file; cancelling leaves `FileName` as it was.
 */
#include "platform/OpenDialog.h"

bool OpenDialog::Execute() {
    std::optional<QString> chosen = CurrentInteraction().OpenFile({Filter, Options, FileName});
    if (!chosen) return false;
    FileName = *chosen;
    return true;
}
