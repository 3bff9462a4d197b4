#include "goods/GoodsWriter.h"

#include "platform/Interaction.h"

void GoodsWriter::finish(bool sourceHadMore) {
    list_.Count = written_;
    if (sourceHadMore) CurrentInteraction().ShowMessage(QString::fromUtf8(CapacityMessage()));
}

const char* GoodsWriter::CapacityMessage() {
    return "Файл содержит больше 10000 товаров: загружены первые 10000.";
}
