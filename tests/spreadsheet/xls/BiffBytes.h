#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Bytes written as hex pairs, blanks between them ignored: "09 08 10 00".
std::string FromHex(std::string_view hex);
// Bytes as hex pairs, for readable failure messages.
std::string ToHex(std::string_view bytes);

// One record of a BIFF stream.
struct BiffRecord {
    std::uint16_t type;
    std::string body;
    std::size_t offset;  // of its header in the stream
};
// Splits a stream into its records; fails the test on a record that runs past the end, unless
// only zero bytes are left (the filling after the last record).
std::vector<BiffRecord> SplitRecords(std::string_view stream);

// A whole record: type and size (2 bytes each), then the body.
std::string RecordBytes(std::uint16_t type, std::string_view body);

// Rebuilds a stream record by record: `edit` gives the bytes that take each record's place
// (whole records, none, or several). BOUNDSHEET offsets move with the records they point at.
std::string EditRecords(std::string_view stream,
                        const std::function<std::string(const BiffRecord&)>& edit);

std::uint16_t Get16(std::string_view bytes, std::size_t at);
std::uint32_t Get32(std::string_view bytes, std::size_t at);
