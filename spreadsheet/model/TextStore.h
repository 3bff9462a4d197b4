#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sheet {

// The index of a text in its workbook's store.
using TextId = std::uint32_t;

// A text with its hash in the store, made once for a text that is looked up as held and then,
// when it is not, added.
class HashedText {
public:
    explicit HashedText(std::string_view text);
    std::string_view text() const { return text_; }
    std::uint32_t hash() const { return hash_; }

private:
    std::string_view text_;
    std::uint32_t hash_;
};

// The texts of a workbook's cells, each distinct text kept once in one run of bytes and
// counted by the cells that hold it. A text no cell holds any more is dropped; the bytes it
// left are reclaimed once they are most of the store.
class TextStore {
public:
    TextStore() = default;
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;

    // The index of `text`, held once more.
    TextId acquire(std::string_view text) { return acquire(HashedText(text)); }
    TextId acquire(const HashedText& text);
    // The same for a text the store holds already; nothing, and no change, for any other.
    std::optional<TextId> acquireHeld(std::string_view text) {
        return acquireHeld(HashedText(text));
    }
    std::optional<TextId> acquireHeld(const HashedText& text);
    // One holder fewer; the text goes when none is left.
    void release(TextId id);
    std::string_view text(TextId id) const {
        const std::size_t offset = offsets_[id];
        return {bytes_.data() + offset, lead(offset).length};
    }
    // The distinct texts held.
    std::size_t size() const { return live_; }
    // The memory the store takes.
    std::size_t memoryBytes() const {
        return bytes_.capacity() + offsets_.capacity() * sizeof(std::size_t) +
               free_.capacity() * sizeof(TextId) + slots_.capacity() * sizeof(Slot);
    }

private:
    // In the run of bytes each text is led by its count of holders and its length, so that a
    // look-up that has found its place reads one spot more: the text, beside what it changes.
    struct Lead {
        std::uint32_t holders;
        std::uint32_t length;
    };
    // A place of the look-up table: a text's hash, its index + 1 (0 for an empty place) and
    // where its bytes start.
    struct Slot {
        std::uint32_t hash;
        std::uint32_t idPlusOne;
        std::size_t offset;
    };

    // The lead of the text whose bytes start at `offset`.
    Lead lead(std::size_t offset) const {
        Lead lead;
        std::memcpy(&lead, bytes_.data() + offset - sizeof lead, sizeof lead);
        return lead;
    }
    void setHolders(std::size_t offset, std::uint32_t holders);
    // The place of `text` in the table, or the empty place where it would go.
    std::size_t find(const HashedText& text) const;
    // One holder more for the text of a place found.
    TextId hold(const Slot& slot);
    void grow();
    void compact();

    std::string bytes_;
    // Where each text's bytes start, past its lead; FreeEntry for a dropped text.
    std::vector<std::size_t> offsets_;
    std::vector<TextId> free_;
    std::size_t unusedBytes_ = 0;
    std::vector<Slot> slots_;  // open addressing, linear probing; a power of two in size
    std::size_t live_ = 0;
};

}  // namespace sheet
