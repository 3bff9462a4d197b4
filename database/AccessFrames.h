#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/FieldValue.h"

// What the Access reader program (tetrad-access-reader) sends back through its pipe: frames
// of a type byte, a payload length (4 bytes, little-endian) and the payload.
//
//   'O'  the database opened (mode "open")
//   'N'  the file is no Access database that the library opens
//   'T'  a user table's name (mode "tables"), in catalog order
//   'M'  no user table of the name asked for (mode "rows")
//   'F'  a field (mode "rows"): its kind (1 byte: 0 text, 1 number, 2 date), then its name
//   'R'  a row: one value per field, each a tag (0 empty, 1 number, 2 date: 8 bytes of a
//        double each; 3 text: a length of 4 bytes and the bytes)
//   'E'  the end: everything asked for has been sent
//
// The reader program writes them; the program reads them as what they are, bytes from a
// process that may have gone wrong in any way, and checks every one.
namespace accesspipe {

enum class FrameType : char {
    Opened = 'O',
    NotAccess = 'N',
    Table = 'T',
    Missing = 'M',
    Field = 'F',
    Row = 'R',
    End = 'E',
};

// Limits past which what a reader sends is taken for the work of a damaged file.
constexpr std::size_t MaxFramePayload = 16u << 20;
constexpr std::size_t MaxFields = 255;  // as many columns as a table of the format has
constexpr std::size_t MaxTables = 32768;

// The writing side, for the reader program.
void WriteFrame(std::FILE* out, FrameType type, std::string_view payload);
std::string FieldPayload(FieldType type, std::string_view name);
void AppendEmpty(std::string& row);
void AppendNumber(std::string& row, double value);
void AppendDate(std::string& row, double value);
void AppendText(std::string& row, std::string_view text);

// What a reader sent that no sound reader sends: an unknown or unexpected frame, a frame cut
// short or too long, a row that does not match the fields.
struct BadOutput {};

// Where the frames come from: the pipe of a reader process, or bytes in memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `count` bytes into `buffer`; 0 at the end. May raise what the source raises.
    virtual std::size_t read(char* buffer, std::size_t count) = 0;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    std::size_t read(char* buffer, std::size_t count) override;

private:
    std::string_view bytes_;
};

struct Frame {
    FrameType type;
    std::string payload;
};

class FrameReader {
public:
    explicit FrameReader(ByteSource& source) : source_(source) {}
    // The next frame; nothing at the end of the source between frames. BadOutput for a frame
    // of an unknown type, one cut short or one longer than MaxFramePayload.
    std::optional<Frame> next();
    // The next frame, which must be there. BadOutput at the end.
    Frame expect();

private:
    bool fill(std::size_t count);

    ByteSource& source_;
    std::string buffer_;
    std::size_t at_ = 0;
};

// The replies of the three modes, read from `frames` up to and including the end frame.
// BadOutput for anything else.
// Mode "open": whether the file opened as an Access database.
bool ReadOpened(FrameReader& frames);
// Mode "tables": the user tables; empty for a file that is no Access database.
std::vector<std::string> ReadTables(FrameReader& frames);

// Mode "rows": the fields come first, then the rows one by one.
class RowReader {
public:
    enum class Outcome { Fields, NotAccess, Missing };

    explicit RowReader(FrameReader& frames);
    Outcome outcome() const { return outcome_; }
    const std::vector<FieldDef>& fields() const { return fields_; }
    // The next row into `row` (sized to the fields); false after the end frame.
    bool next(std::vector<FieldValue>& row);

private:
    FrameReader& frames_;
    Outcome outcome_ = Outcome::Fields;
    std::vector<FieldDef> fields_;
    std::optional<Frame> pending_;
    bool ended_ = false;
};

}  // namespace accesspipe
