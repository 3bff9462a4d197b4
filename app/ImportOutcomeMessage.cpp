/*
 * Shows a message for a cut list; any other outcome passes silently.
 */
#include "app/ImportOutcomeMessage.h"

#include "platform/CodePage.h"
#include "platform/Interaction.h"

void ShowImportOutcome(ImportOutcome outcome) {
    if (outcome == ImportOutcome::CutAtCapacity) {
        CurrentInteraction().ShowMessage(DecodeBytes(CapacityCutMessage));
    }
}
