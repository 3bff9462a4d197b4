/*
 * Stores distinct texts back to back in bytes_, with a hash table that leads from a text to its
 * index. acquire adds a text or counts one more holder, and release counts one down and drops the
 * text at zero. Growing the table and compacting the bytes move slots and offsets but leave the
 * indexes as they are; an index is reused only after its text was dropped. A view from text()
 * lasts only until the bytes next move.
 */
#include "spreadsheet/model/TextStore.h"

#include <cstring>
#include <functional>

namespace sheet {

namespace {

// Below this many unused bytes the store is never compacted.
constexpr std::size_t MinUnusedToCompact = 64 * 1024;
// Must be a power of two, because probes wrap with size - 1 as a mask; grow() doubles it and so
// keeps that true.
constexpr std::size_t FirstSlots = 64;
// The offset of an entry whose text was dropped: a text's bytes start past its lead.
constexpr std::size_t FreeEntry = 0;

}  // namespace

HashedText::HashedText(std::string_view text)
    : text_(text), hash_(std::uint32_t(std::hash<std::string_view>()(text))) {}

// Copies by memcpy because texts of any length lie between the leads, which may therefore be
// unaligned.
void TextStore::setHolders(std::size_t offset, std::uint32_t holders) {
    std::memcpy(bytes_.data() + offset - sizeof(Lead) + offsetof(Lead, holders), &holders,
                sizeof holders);
}

std::size_t TextStore::find(const HashedText& hashed) const {
    const std::string_view text = hashed.text();
    const std::uint32_t hash = hashed.hash();
    const std::size_t mask = slots_.size() - 1;
    // Ends because the table keeps empty places: acquire grows it past three quarters full.
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.idPlusOne == 0) return at;
        if (slot.hash == hash && lead(slot.offset).length == text.size() &&
            std::memcmp(bytes_.data() + slot.offset, text.data(), text.size()) == 0) {
            return at;
        }
    }
}

TextId TextStore::hold(const Slot& slot) {
    setHolders(slot.offset, lead(slot.offset).holders + 1);
    return slot.idPlusOne - 1;
}

TextId TextStore::acquire(const HashedText& hashed) {
    if (slots_.empty()) slots_.resize(FirstSlots);
    const std::size_t at = find(hashed);
    if (slots_[at].idPlusOne != 0) return hold(slots_[at]);
    const std::string_view text = hashed.text();
    const Lead lead{1, std::uint32_t(text.size())};
    bytes_.append(reinterpret_cast<const char*>(&lead), sizeof lead);
    const std::size_t offset = bytes_.size();
    bytes_.append(text);
    TextId id;
    if (free_.empty()) {
        id = TextId(offsets_.size());
        offsets_.push_back(offset);
    } else {
        id = free_.back();
        free_.pop_back();
        offsets_[id] = offset;
    }
    slots_[at] = {hashed.hash(), id + 1, offset};
    // With 64 places the 49th text triggers growth, as 196 > 192. This comes after the slot is
    // written, since grow() moves the slots.
    if (++live_ * 4 > slots_.size() * 3) grow();
    return id;
}

std::optional<TextId> TextStore::acquireHeld(const HashedText& text) {
    if (slots_.empty()) return std::nullopt;
    const Slot& slot = slots_[find(text)];
    if (slot.idPlusOne == 0) return std::nullopt;
    return hold(slot);
}

// The id must still be held: a dropped one has the offset FreeEntry, with no lead before it.
void TextStore::release(TextId id) {
    std::size_t& offset = offsets_[id];
    const Lead held = lead(offset);
    const std::uint32_t holders = held.holders - 1;
    setHolders(offset, holders);
    if (holders > 0) return;
    // Takes the text's place out of the table and moves up the places after it that their
    // probe would no longer reach.
    const std::size_t mask = slots_.size() - 1;
    // The text is looked up by its bytes, so this must run before its offset is cleared.
    std::size_t hole = find(HashedText(this->text(id)));
    for (std::size_t next = (hole + 1) & mask; slots_[next].idPlusOne != 0;
         next = (next + 1) & mask) {
        const std::size_t home = slots_[next].hash & mask;
        // The place `next` stays unless its probe from `home` passes the hole.
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            // With the hole at 6 and next at 7, a text whose home is 5 moves back (2 >= 1), while
            // one whose home is 7 stays (0 < 1).
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole] = {};
    --live_;
    free_.push_back(id);
    unusedBytes_ += sizeof(Lead) + held.length;
    offset = FreeEntry;
    // Runs after the offset is set to FreeEntry, so that compact() skips this text. 100 KiB unused
    // out of 180 KiB is compacted, out of 300 KiB it is not.
    if (unusedBytes_ >= MinUnusedToCompact && unusedBytes_ > bytes_.size() / 2) compact();
}

void TextStore::grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.idPlusOne == 0) continue;
        std::size_t at = slot.hash & mask;
        // The texts are known to be distinct, so the first empty place will do without comparing
        // bytes.
        while (slots_[at].idPlusOne != 0)
            at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

void TextStore::compact() {
    std::string kept;
    kept.reserve(bytes_.size() - unusedBytes_);
    for (std::size_t& offset : offsets_) {
        if (offset == FreeEntry) continue;
        // The length is read from the old bytes before the offset is turned to the new ones.
        const std::uint32_t length = lead(offset).length;
        kept.append(bytes_, offset - sizeof(Lead), sizeof(Lead) + length);
        offset = kept.size() - length;
    }
    bytes_ = std::move(kept);
    unusedBytes_ = 0;
    // Slots carry their own copy of the offset, which must follow the move.
    for (Slot& slot : slots_) {
        if (slot.idPlusOne != 0) slot.offset = offsets_[slot.idPlusOne - 1];
    }
}

}  // namespace sheet
