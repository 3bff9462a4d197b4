/*
 * Gathers names and prices in two vectors of equal length and writes them over the start of the
 * list in one go.
 */
#include "goods/GoodsWriter.h"

#include <algorithm>
#include <utility>

void GoodsWriter::add(std::string name, double price) {
    names_.push_back(std::move(name));
    prices_.push_back(price);
}

ImportOutcome GoodsWriter::finish(bool sourceHadMore) {
    std::move(names_.begin(), names_.end(), list_.Names.begin());
    std::copy(prices_.begin(), prices_.end(), list_.Prices.begin());
    // Entries from Count on keep what they held before.
    list_.Count = static_cast<std::int32_t>(names_.size());
    return sourceHadMore ? ImportOutcome::CutAtCapacity : ImportOutcome::Complete;
}
