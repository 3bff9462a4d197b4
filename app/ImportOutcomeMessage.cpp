#include "app/ImportOutcomeMessage.h"

#include "platform/Interaction.h"

void ShowImportOutcome(ImportOutcome outcome) {
    if (outcome == ImportOutcome::CutAtCapacity) {
        CurrentInteraction().ShowMessage(
            QStringLiteral("Файл содержит больше 10000 товаров: загружены первые 10000."));
    }
}
