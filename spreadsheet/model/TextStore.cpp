#include "spreadsheet/model/TextStore.h"

#include <functional>

namespace sheet {

namespace {

// Below this many unused bytes the store is never compacted.
constexpr std::size_t MinUnusedToCompact = 64 * 1024;
constexpr std::size_t FirstSlots = 64;

}  // namespace

std::uint32_t TextStore::hashOf(std::string_view text) {
    return std::uint32_t(std::hash<std::string_view>()(text));
}

std::size_t TextStore::find(std::string_view text, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.idPlusOne == 0) return at;
        if (slot.hash == hash && this->text(slot.idPlusOne - 1) == text) return at;
    }
}

TextId TextStore::acquire(std::string_view text) {
    if (slots_.empty()) slots_.resize(FirstSlots);
    const std::uint32_t hash = hashOf(text);
    std::size_t at = find(text, hash);
    if (slots_[at].idPlusOne != 0) {
        const TextId id = slots_[at].idPlusOne - 1;
        ++entries_[id].holders;
        return id;
    }
    const Entry entry{bytes_.size(), std::uint32_t(text.size()), 1};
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
    slots_[at] = {hash, id + 1};
    if (++live_ * 2 > slots_.size()) grow();
    return id;
}

std::optional<TextId> TextStore::acquireHeld(std::string_view text) {
    if (slots_.empty()) return std::nullopt;
    const std::uint32_t idPlusOne = slots_[find(text, hashOf(text))].idPlusOne;
    if (idPlusOne == 0) return std::nullopt;
    ++entries_[idPlusOne - 1].holders;
    return idPlusOne - 1;
}

void TextStore::release(TextId id) {
    Entry& entry = entries_[id];
    if (--entry.holders > 0) return;
    // Takes the text's place out of the table and moves up the places after it that their
    // probe would no longer reach.
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = find(this->text(id), hashOf(this->text(id)));
    for (std::size_t next = (hole + 1) & mask; slots_[next].idPlusOne != 0;
         next = (next + 1) & mask) {
        const std::size_t home = slots_[next].hash & mask;
        // The place `next` stays unless its probe from `home` passes the hole.
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole] = {};
    --live_;
    free_.push_back(id);
    unusedBytes_ += entry.length;
    if (unusedBytes_ >= MinUnusedToCompact && unusedBytes_ > bytes_.size() / 2) compact();
}

void TextStore::grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.idPlusOne == 0) continue;
        std::size_t at = slot.hash & mask;
        while (slots_[at].idPlusOne != 0)
            at = (at + 1) & mask;
        slots_[at] = slot;
    }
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
