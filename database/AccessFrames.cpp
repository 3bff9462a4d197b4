/*
 * Encodes and decodes the frames that pass between the reader program and this one. FrameReader
 * cuts the byte stream into frames, the Read functions and RowReader check that they come in an
 * order their mode allows, and RowCursor splits a row into values. A reply counts as whole only
 * when an empty end frame is followed by the end of the source. Whatever breaks these rules raises
 * BadOutput, so callers have a single failure to handle.
 */
#include "database/AccessFrames.h"

#include <cstring>

namespace accesspipe {

namespace {

// Lowest byte first whatever the machine: 258 becomes 2, 1, 0, 0.
void AppendLe32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += char(value >> (8 * i));
}

// The caller makes sure that four bytes are there from `at` on.
std::uint32_t Le32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

// Doubles travel in the machine's own byte order, which both ends share as processes of one
// machine.
void AppendDouble(std::string& out, double value) {
    char bytes[8];
    std::memcpy(bytes, &value, 8);
    out.append(bytes, 8);
}

bool KnownType(char type) {
    switch (FrameType(type)) {
        case FrameType::Opened:
        case FrameType::NotAccess:
        case FrameType::Table:
        case FrameType::Missing:
        case FrameType::Field:
        case FrameType::Row:
        case FrameType::End:
            return true;
    }
    return false;
}

// Reads the values of a row payload one by one.
class RowCursor {
public:
    explicit RowCursor(std::string_view payload) : payload_(payload) {}

    FieldValue value() {
        switch (take(1)[0]) {
            case 0:
                return {};
            case 1:
                return NumberValue(number());
            case 2:
                return DateFieldValue(number());
            case 3: {
                // The length is checked by take before the string is made, so a false one
                // allocates nothing. The string is a copy, as the payload goes away with its
                // frame.
                const std::uint32_t length = Le32(take(4), 0);
                return std::string(take(length));
            }
            default:
                throw BadOutput();
        }
    }
    bool atEnd() const { return at_ == payload_.size(); }

private:
    std::string_view take(std::size_t count) {
        // Compared with what is left, not as at_ + count, which could overflow; at_ never exceeds
        // the size, so the subtraction cannot wrap.
        if (count > payload_.size() - at_) throw BadOutput();
        const std::string_view part = payload_.substr(at_, count);
        at_ += count;
        return part;
    }
    double number() {
        double value;
        // Copied bytewise because a value may start at any offset, where a double could not be
        // read directly.
        std::memcpy(&value, take(8).data(), 8);
        return value;
    }

    std::string_view payload_;
    std::size_t at_ = 0;
};

}  // namespace

void WriteFrame(std::FILE* out, FrameType type, std::string_view payload) {
    std::string header(1, char(type));
    AppendLe32(header, std::uint32_t(payload.size()));
    std::fwrite(header.data(), 1, header.size(), out);
    if (!payload.empty()) std::fwrite(payload.data(), 1, payload.size(), out);
}

std::string FieldPayload(FieldType type, std::string_view name) {
    std::string payload(1, char(type == FieldType::Number ? 1 : type == FieldType::Date ? 2 : 0));
    return payload.append(name);
}

void AppendEmpty(std::string& row) {
    row += char(0);
}

void AppendNumber(std::string& row, double value) {
    row += char(1);
    AppendDouble(row, value);
}

void AppendDate(std::string& row, double value) {
    row += char(2);
    AppendDouble(row, value);
}

void AppendText(std::string& row, std::string_view text) {
    row += char(3);
    AppendLe32(row, std::uint32_t(text.size()));
    row.append(text);
}

std::size_t MemorySource::read(char* buffer, std::size_t count) {
    const std::size_t taken = std::min(count, bytes_.size());
    if (taken == 0) return 0;
    std::memcpy(buffer, bytes_.data(), taken);
    bytes_.remove_prefix(taken);
    return taken;
}

// Makes at least `count` unread bytes available from at_ on, or returns false when the source ends
// first. A count of 0 succeeds without reading, so an empty payload never waits for the pipe.
bool FrameReader::fill(std::size_t count) {
    // With everything consumed the buffer can be emptied without moving any bytes.
    if (at_ > 0 && at_ == buffer_.size()) {
        buffer_.clear();
        at_ = 0;
    }
    while (buffer_.size() - at_ < count) {
        // Drops the consumed bytes before growing, so the buffer holds little more than the
        // current frame.
        if (at_ > 0) {
            buffer_.erase(0, at_);
            at_ = 0;
        }
        // Room grows with what comes, never with what a frame's length only claims.
        const std::size_t old = buffer_.size();
        const std::size_t chunk = 1 << 16;
        buffer_.resize(old + chunk);
        const std::size_t got = source_.read(buffer_.data() + old, chunk);
        buffer_.resize(old + got);
        if (got == 0) return false;
    }
    return true;
}

std::optional<Frame> FrameReader::next() {
    if (!fill(1)) {
        if (buffer_.size() > at_) throw BadOutput();
        return std::nullopt;
    }
    if (!fill(5)) throw BadOutput();
    // Type and length are copied out before the payload is fetched, since fill may shift the
    // buffer and reset at_.
    const char type = buffer_[at_];
    const std::uint32_t length = Le32(buffer_, at_ + 1);
    // Checked before waiting for the payload, so an absurd length is refused at once; exactly
    // MaxFramePayload is still accepted.
    if (!KnownType(type) || length > MaxFramePayload) throw BadOutput();
    at_ += 5;
    if (!fill(length)) throw BadOutput();
    Frame frame{FrameType(type), buffer_.substr(at_, length)};
    at_ += length;
    return frame;
}

Frame FrameReader::expect() {
    std::optional<Frame> frame = next();
    if (!frame) throw BadOutput();
    return std::move(*frame);
}

namespace {

// The last call to next must find the source closed; a frame after the end frame spoils the reply.
void ExpectEnd(FrameReader& frames) {
    const Frame end = frames.expect();
    if (end.type != FrameType::End || !end.payload.empty() || frames.next()) throw BadOutput();
}

}  // namespace

bool ReadOpened(FrameReader& frames) {
    const Frame first = frames.expect();
    if (!first.payload.empty()) throw BadOutput();
    if (first.type != FrameType::Opened && first.type != FrameType::NotAccess) throw BadOutput();
    ExpectEnd(frames);
    return first.type == FrameType::Opened;
}

std::vector<std::string> ReadTables(FrameReader& frames) {
    std::vector<std::string> tables;
    for (;;) {
        Frame frame = frames.expect();
        if (frame.type == FrameType::End) {
            if (!frame.payload.empty() || frames.next()) throw BadOutput();
            return tables;
        }
        // Accepted only as the first frame; after a table name it falls through to the check below
        // and is refused.
        if (frame.type == FrameType::NotAccess && tables.empty() && frame.payload.empty()) {
            ExpectEnd(frames);
            return tables;
        }
        if (frame.type != FrameType::Table || tables.size() == MaxTables) throw BadOutput();
        tables.push_back(std::move(frame.payload));
    }
}

// Reads ahead until a frame is not a field. That frame, the first row or the end, waits in
// pending_ for next(), so a table without rows still yields its fields.
RowReader::RowReader(FrameReader& frames) : frames_(frames) {
    for (;;) {
        Frame frame = frames_.expect();
        // Both answers stand in place of the fields, so they are valid only before the first one.
        if (fields_.empty() &&
            (frame.type == FrameType::NotAccess || frame.type == FrameType::Missing)) {
            if (!frame.payload.empty()) throw BadOutput();
            ExpectEnd(frames_);
            outcome_ = frame.type == FrameType::Missing ? Outcome::Missing : Outcome::NotAccess;
            ended_ = true;
            return;
        }
        if (frame.type != FrameType::Field) {
            pending_ = std::move(frame);
            return;
        }
        // The empty test comes first, as the kind is read from byte 0. A field may have an empty
        // name, but a 256th field is refused.
        if (frame.payload.empty() || std::uint8_t(frame.payload[0]) > 2 ||
            fields_.size() == MaxFields) {
            throw BadOutput();
        }
        const auto kind = std::uint8_t(frame.payload[0]);
        fields_.push_back({frame.payload.substr(1), kind == 1   ? FieldType::Number
                                                    : kind == 2 ? FieldType::Date
                                                                : FieldType::Text});
    }
}

bool RowReader::next(std::vector<FieldValue>& row) {
    if (ended_) return false;
    // The frame left by the constructor is used once, then the source is read.
    Frame frame = pending_ ? std::move(*pending_) : frames_.expect();
    pending_.reset();
    if (frame.type == FrameType::End) {
        if (!frame.payload.empty() || frames_.next()) throw BadOutput();
        ended_ = true;
        return false;
    }
    if (frame.type != FrameType::Row) throw BadOutput();
    RowCursor cursor(frame.payload);
    // The fields fix how many values are read. For a number and the text "ab" the payload must be
    // 9 + 7 = 16 bytes: a shorter one fails in take, a longer one at the atEnd check.
    row.resize(fields_.size());
    for (FieldValue& value : row)
        value = cursor.value();
    if (!cursor.atEnd()) throw BadOutput();
    return true;
}

}  // namespace accesspipe
