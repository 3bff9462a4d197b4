/*
 * Puts values and records into bytes, low byte first, on top of ByteBuffer's appends.
 */
#include "spreadsheet/xls/RecordSink.h"

#include <bit>
#include <stdexcept>

namespace xls {

// The low half goes first, so the eight bytes are little-endian on any host.
void ByteBuffer::f64(double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    u32(std::uint32_t(bits));
    u32(std::uint32_t(bits >> 32));
}

// at() throws std::out_of_range when the four bytes do not all exist yet.
void ByteBuffer::patch32(std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes_.at(at + i) = char(value >> (8 * i));
}

void RecordSink::record(std::uint16_t type, std::string_view body) {
    // Checked before anything is appended, so a refused record leaves the stream unchanged.
    if (body.size() > MaxBody) throw std::length_error("BIFF record body above 8224 bytes");
    stream_.u16(type);
    stream_.u16(std::uint16_t(body.size()));
    stream_.raw(body);
}

void WriteBof(RecordSink& sink, std::uint16_t substream) {
    ByteBuffer body;
    body.u16(0x0600);
    body.u16(substream);
    body.u16(0x0DBB);
    body.u16(0x07CC);
    body.u32(0);
    body.u32(0x06);
    sink.record(rec::Bof, body);
}

void WriteEof(RecordSink& sink) {
    sink.record(rec::Eof, ByteBuffer());
}

}  // namespace xls
