#pragma once

#include <string>

#include "goods/Goods.h"
#include "goods/ImportOutcome.h"

// How an import fills the goods list: items go in place from entry 0 in the order the source
// yields them; Count is written once, at the end, to the number of items written. An import
// that fails leaves Count as it was. No entry at Capacity or beyond is ever written: a source
// with more items stops at Capacity, and the import says so in what it returns.
class GoodsWriter {
public:
    explicit GoodsWriter(Goods& list) : list_(list) {}

    // False once the list is full: the caller stops reading its source.
    bool hasRoom() const { return written_ < Goods::Capacity; }
    // The entry of the next item; its name and price are written in place. Only while hasRoom().
    int nextIndex() const { return written_; }
    std::string& nextName() { return list_.Names[written_]; }
    double& nextPrice() { return list_.Prices[written_]; }
    // The next item is complete.
    void advance() { ++written_; }

    // Writes Count; the import's outcome, cut at capacity when the source held more items than
    // the list takes.
    ImportOutcome finish(bool sourceHadMore);

private:
    Goods& list_;
    int written_ = 0;
};
