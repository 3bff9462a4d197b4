#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace xls {

// Little-endian bytes: the body of one record, or a whole stream.
class ByteBuffer {
public:
    void u8(std::uint8_t value) { bytes_.push_back(char(value)); }
    void u16(std::uint16_t value) {
        const char bytes[2] = {char(value), char(value >> 8)};
        bytes_.append(bytes, sizeof bytes);
    }
    void u32(std::uint32_t value) {
        const char bytes[4] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
        bytes_.append(bytes, sizeof bytes);
    }
    void f64(double value);
    void raw(std::string_view bytes) { bytes_.append(bytes); }
    void reserve(std::size_t size) { bytes_.reserve(size); }
    // Empties the buffer and keeps its room.
    void clear() { bytes_.clear(); }
    // `count` more bytes, zero, for the caller to fill in place.
    char* extend(std::size_t count) {
        const std::size_t at = bytes_.size();
        bytes_.resize(at + count);
        return bytes_.data() + at;
    }
    // Overwrites four bytes written earlier (an offset known only later).
    void patch32(std::size_t at, std::uint32_t value);

    std::size_t size() const { return bytes_.size(); }
    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// The BIFF stream being written: records one after another, each a 4-byte header (type,
// body size) and a body of at most MaxBody bytes. Longer data goes on in CONTINUE records,
// which the writer of that data lays out itself.
class RecordSink {
public:
    static constexpr std::size_t MaxBody = 8224;

    // Raises std::length_error for a body above MaxBody: a fault of the writer, not the book.
    void record(std::uint16_t type, const ByteBuffer& body) { record(type, body.bytes()); }
    void record(std::uint16_t type, std::string_view body);
    void reserve(std::size_t size) { stream_.reserve(size); }
    // The stream offset where the next record starts.
    std::size_t position() const { return stream_.size(); }
    // Overwrites four bytes of a record already written.
    void patch32(std::size_t at, std::uint32_t value) { stream_.patch32(at, value); }

    const std::string& bytes() const { return stream_.bytes(); }
    std::string take() { return stream_.take(); }

private:
    ByteBuffer stream_;
};

// BOF: BIFF version (2: 0x0600), substream type (2), build (2), year (2), file history
// flags (4), lowest version that reads the file (4).
constexpr std::uint16_t BofGlobals = 0x0005;
constexpr std::uint16_t BofWorksheet = 0x0010;
void WriteBof(RecordSink& sink, std::uint16_t substream);
// EOF: no body; ends a substream.
void WriteEof(RecordSink& sink);

// Record types.
namespace rec {
constexpr std::uint16_t Dimensions = 0x0200;
constexpr std::uint16_t Blank = 0x0201;
constexpr std::uint16_t Number = 0x0203;
constexpr std::uint16_t BoolErr = 0x0205;
constexpr std::uint16_t Row = 0x0208;
constexpr std::uint16_t Rk = 0x027E;
constexpr std::uint16_t Style = 0x0293;
constexpr std::uint16_t Font = 0x0031;
constexpr std::uint16_t Format = 0x041E;
constexpr std::uint16_t Xf = 0x00E0;
constexpr std::uint16_t Bof = 0x0809;
constexpr std::uint16_t Eof = 0x000A;
constexpr std::uint16_t CodePage = 0x0042;
constexpr std::uint16_t DateMode = 0x0022;
constexpr std::uint16_t Window1 = 0x003D;
constexpr std::uint16_t Window2 = 0x023E;
constexpr std::uint16_t BoundSheet = 0x0085;
constexpr std::uint16_t Sst = 0x00FC;
constexpr std::uint16_t ExtSst = 0x00FF;
constexpr std::uint16_t Continue = 0x003C;
constexpr std::uint16_t LabelSst = 0x00FD;
constexpr std::uint16_t ColInfo = 0x007D;
constexpr std::uint16_t MergedCells = 0x00E5;
constexpr std::uint16_t SupBook = 0x01AE;
constexpr std::uint16_t ExternSheet = 0x0017;
constexpr std::uint16_t Name = 0x0018;
constexpr std::uint16_t WsBool = 0x0081;
constexpr std::uint16_t Header = 0x0014;
constexpr std::uint16_t Footer = 0x0015;
constexpr std::uint16_t LeftMargin = 0x0026;
constexpr std::uint16_t RightMargin = 0x0027;
constexpr std::uint16_t TopMargin = 0x0028;
constexpr std::uint16_t BottomMargin = 0x0029;
constexpr std::uint16_t Setup = 0x00A1;
}  // namespace rec

}  // namespace xls
