#include "spreadsheet/model/TextStore.h"

#include <functional>

namespace sheet {

namespace {

// Below this many unused bytes the store is never compacted.
constexpr std::size_t MinUnusedToCompact = 64 * 1024;

}  // namespace

std::size_t TextStore::Hash::operator()(std::string_view text) const {
    return std::uint32_t(std::hash<std::string_view>()(text));
}

TextStore::TextStore() : set_(0, Hash{this}, Equal{this}) {}

TextId TextStore::acquire(std::string_view text) {
    auto found = set_.find(text);
    if (found != set_.end()) {
        ++entries_[*found].holders;
        return *found;
    }
    const Entry entry{bytes_.size(), std::uint32_t(text.size()), std::uint32_t(Hash{this}(text)),
                      1};
    bytes_.append(text);
    TextId id;
    if (free_.empty()) {
        id = TextId(entries_.size());
        entries_.push_back(entry);
    } else {
        id = free_.back();
        free_.pop_back();
        entries_[id] = entry;
    }
    set_.insert(id);
    return id;
}

void TextStore::release(TextId id) {
    Entry& entry = entries_[id];
    if (--entry.holders > 0) return;
    set_.erase(id);
    free_.push_back(id);
    unusedBytes_ += entry.length;
    if (unusedBytes_ >= MinUnusedToCompact && unusedBytes_ > bytes_.size() / 2) compact();
}

void TextStore::compact() {
    std::string kept;
    kept.reserve(bytes_.size() - unusedBytes_);
    for (Entry& entry : entries_) {
        if (entry.holders == 0) continue;
        const std::size_t offset = kept.size();
        kept.append(bytes_, entry.offset, entry.length);
        entry.offset = offset;
    }
    bytes_ = std::move(kept);
    unusedBytes_ = 0;
}

}  // namespace sheet
