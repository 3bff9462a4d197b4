// Arbitrary bytes as the output of the Access reader process, read as each of its three
// replies: the reader is a process that a damaged file may have sent anywhere, so whatever it
// writes is refused (BadOutput) or read within the limits, never a crash or an overrun.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "database/AccessFrames.h"

namespace {

template <typename Read>
void ReadAs(std::string_view bytes, Read read) {
    accesspipe::MemorySource source(bytes);
    accesspipe::FrameReader frames(source);
    try {
        read(frames);
    } catch (const accesspipe::BadOutput&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadAs(bytes, accesspipe::ReadOpened);
    ReadAs(bytes, [](accesspipe::FrameReader& frames) {
        if (accesspipe::ReadTables(frames).size() > accesspipe::MaxTables) std::abort();
    });
    ReadAs(bytes, [](accesspipe::FrameReader& frames) {
        accesspipe::RowReader reader(frames);
        if (reader.fields().size() > accesspipe::MaxFields) std::abort();
        std::vector<FieldValue> row;
        while (reader.next(row)) {
            if (row.size() != reader.fields().size()) std::abort();
        }
    });
    return 0;
}
