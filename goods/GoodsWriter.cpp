/*
 * Publishes the written count and turns the caller's flag into an outcome.
 */
#include "goods/GoodsWriter.h"

ImportOutcome GoodsWriter::finish(bool sourceHadMore) {
    list_.Count = written_;
    return sourceHadMore ? ImportOutcome::CutAtCapacity : ImportOutcome::Complete;
}
