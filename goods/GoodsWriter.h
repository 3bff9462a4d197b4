#pragma once

#include <string>
#include <vector>

#include "goods/Goods.h"
#include "goods/ImportOutcome.h"

// How an import fills the goods list: the items are gathered in the order the source yields
// them and put into the list from entry 0, with Count set to their number, only when the import
// finishes. An import that fails leaves the list, Count included, as it was. No entry at
// Capacity or beyond is ever written: a source with more items stops at Capacity, and the
// import says so in what it returns.
class GoodsWriter {
public:
    explicit GoodsWriter(Goods& list) : list_(list) {}

    // False once the list would be full: the caller stops reading its source.
    bool hasRoom() const { return names_.size() < Goods::Capacity; }
    // Appends the next item. Only while hasRoom().
    void add(std::string name, double price);

    // Puts the items into the list and writes Count; the import's outcome, cut at capacity when
    // the source held more items than the list takes.
    ImportOutcome finish(bool sourceHadMore);

private:
    Goods& list_;
    std::vector<std::string> names_;
    std::vector<double> prices_;
};
