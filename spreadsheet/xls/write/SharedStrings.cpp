/*
 * Gives each new text the next index and writes the table as SST, CONTINUE and EXTSST records.
 * Both ways of adding go through append, which checks the length and stores a view in texts_; the
 * position there is the index. Since write puts the counts first, all texts must be added before
 * it runs.
 */
#include "spreadsheet/xls/write/SharedStrings.h"

#include <algorithm>

#include "platform/CodePage.h"
#include "spreadsheet/xls/write/FormatLimitError.h"
#include "spreadsheet/xls/write/UnicodeText.h"

namespace xls {

namespace {

constexpr std::uint32_t NoIndex = UINT32_MAX;

// Readers seek through the table in at most 128 buckets, of no fewer than 8 strings each.
std::size_t StringsPerBucket(std::size_t count) {
    // Rounds up so that 128 buckets are enough: 1025 strings give 1152 / 128 = 9 a bucket, so 114
    // buckets.
    return std::max<std::size_t>(8, (count + 127) / 128);
}

}  // namespace

std::uint32_t SharedStrings::add(std::string_view text) {
    ++uses_;
    auto found = index_.find(text);
    if (found != index_.end()) return found->second;
    const std::uint32_t index = append(text);
    // append stored the caller's view, which may not outlive the call; keys of the map stay in
    // place when it rehashes.
    texts_.back() = index_.emplace(text, index).first->first;  // the table's own copy
    return index;
}

std::uint32_t SharedStrings::add(sheet::TextId id, const sheet::TextStore& texts) {
    ++uses_;
    if (id >= byTextId_.size()) byTextId_.resize(id + 1, NoIndex);
    if (byTextId_[id] == NoIndex) byTextId_[id] = append(texts.text(id));
    return byTextId_[id];
}

std::uint32_t SharedStrings::append(std::string_view text) {
    // A text has no more characters than bytes: only a longer one is counted.
    if (text.size() > MaxChars && ToUtf16(text).size() > MaxChars) {
        throw FormatLimitError("текст длиннее " + std::to_string(MaxChars) + " знаков");
    }
    texts_.push_back(text);
    return std::uint32_t(texts_.size() - 1);
}

void SharedStrings::write(RecordSink& sink) const {
    ByteBuffer body;
    body.reserve(RecordSink::MaxBody);
    body.u32(uses_);
    body.u32(std::uint32_t(texts_.size()));
    std::uint16_t type = rec::Sst;
    auto flush = [&] {
        sink.record(type, body);
        body.clear();
        type = rec::Continue;
    };

    const std::size_t perBucket = StringsPerBucket(texts_.size());
    ByteBuffer buckets;
    buckets.u16(std::uint16_t(perBucket));

    std::u16string chars;  // room for the longest text yet
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        const std::string_view text = texts_[i];
        if (chars.size() < text.size()) chars.resize(text.size());
        std::u16string_view rest(chars.data(), DecodeBytesTo(text, chars.data()));
        const bool compressed = FitsCompressed(rest);
        const std::size_t charBytes = compressed ? 1 : 2;
        if (body.size() + 3 + charBytes > RecordSink::MaxBody) flush();
        if (i % perBucket == 0) {
            // The body is still in the buffer, so the 4-byte record header and the bytes before
            // this string are added. Taken after the flush above, or it would point into the
            // previous record.
            buckets.u32(std::uint32_t(sink.position() + 4 + body.size()));
            buckets.u16(std::uint16_t(4 + body.size()));
            buckets.u16(0);
        }
        body.u16(std::uint16_t(rest.size()));
        body.u8(compressed ? 0 : 1);
        for (;;) {
            // The division leaves an odd byte unused, so a two-byte character is never split: 7
            // free bytes take 3 characters.
            std::size_t room = (RecordSink::MaxBody - body.size()) / charBytes;
            std::size_t count = std::min(room, rest.size());
            PutChars(body, rest.substr(0, count), compressed);
            rest.remove_prefix(count);
            if (rest.empty()) break;
            flush();
            body.u8(compressed ? 0 : 1);
        }
    }
    // An empty table still gets its SST record, with just the two counts.
    flush();
    sink.record(rec::ExtSst, buckets);
}

}  // namespace xls
