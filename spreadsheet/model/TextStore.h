#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace sheet {

// The index of a text in its workbook's store.
using TextId = std::uint32_t;

// The texts of a workbook's cells, each distinct text kept once in one run of bytes and
// counted by the cells that hold it. A text no cell holds any more is dropped; the bytes it
// left are reclaimed once they are most of the store.
class TextStore {
public:
    TextStore();
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;

    // The index of `text`, held once more.
    TextId acquire(std::string_view text);
    // One holder fewer; the text goes when none is left.
    void release(TextId id);
    std::string_view text(TextId id) const {
        const Entry& entry = entries_[id];
        return {bytes_.data() + entry.offset, entry.length};
    }
    // The distinct texts held.
    std::size_t size() const { return set_.size(); }

private:
    struct Entry {
        std::size_t offset;
        std::uint32_t length;
        std::uint32_t hash;
        std::uint32_t holders;  // 0 for a free entry
    };
    // Hashes and compares entries by their texts, and texts without making an entry.
    struct Hash {
        using is_transparent = void;
        const TextStore* store;
        std::size_t operator()(TextId id) const { return store->entries_[id].hash; }
        std::size_t operator()(std::string_view text) const;
    };
    struct Equal {
        using is_transparent = void;
        const TextStore* store;
        bool operator()(TextId a, TextId b) const { return a == b; }
        bool operator()(std::string_view text, TextId id) const { return store->text(id) == text; }
        bool operator()(TextId id, std::string_view text) const { return store->text(id) == text; }
    };

    void compact();

    std::string bytes_;
    std::vector<Entry> entries_;
    std::vector<TextId> free_;
    std::size_t unusedBytes_ = 0;
    std::unordered_set<TextId, Hash, Equal> set_;
};

}  // namespace sheet
