/*
 * Converts between hex text, little-endian numbers and BIFF records, so that tests can build,
 * inspect and alter .xls streams as plain bytes. SplitRecords cuts a stream at its four-byte
 * headers and RecordBytes writes the same header back. EditRecords joins the two and then corrects
 * the sheet offsets, which a change of length moves.
 */
#include "tests/spreadsheet/xls/BiffBytes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>

std::string FromHex(std::string_view hex) {
    std::string bytes;
    std::string pair;
    for (char c : hex) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        pair += c;
        if (pair.size() == 2) {
            bytes += char(std::stoi(pair, nullptr, 16));
            pair.clear();
        }
    }
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    std::string hex;
    char pair[4];
    for (char c : bytes) {
        std::snprintf(pair, sizeof pair, "%02X ", static_cast<unsigned char>(c));
        hex += pair;
    }
    if (!hex.empty()) hex.pop_back();
    return hex;
}

std::uint16_t Get16(std::string_view bytes, std::size_t at) {
    return std::uint16_t(static_cast<unsigned char>(bytes.at(at)) |
                         static_cast<unsigned char>(bytes.at(at + 1)) << 8);
}

std::uint32_t Get32(std::string_view bytes, std::size_t at) {
    return Get16(bytes, at) | std::uint32_t(Get16(bytes, at + 2)) << 16;
}

std::vector<BiffRecord> SplitRecords(std::string_view stream) {
    std::vector<BiffRecord> records;
    for (std::size_t at = 0; at < stream.size();) {
        // With fewer than four bytes left the size counts as 0, so the next check stops the walk
        // before Get16 can throw. Zero filling of four bytes or more splits into bodiless records
        // of type 0.
        const std::size_t size = at + 4 <= stream.size() ? Get16(stream, at + 2) : 0;
        if (at + 4 + size > stream.size()) {
            if (stream.find_first_not_of('\0', at) != std::string_view::npos) {
                ADD_FAILURE() << "record cut at offset " << at;
            }
            break;
        }
        records.push_back({Get16(stream, at), std::string(stream.substr(at + 4, size)), at});
        at += 4 + size;
    }
    return records;
}

std::string RecordBytes(std::uint16_t type, std::string_view body) {
    // The size field has 16 bits, so a body must stay below 65536 bytes.
    return std::string{char(type), char(type >> 8), char(body.size()), char(body.size() >> 8)} +
           std::string(body);
}

std::string EditRecords(std::string_view stream,
                        const std::function<std::string(const BiffRecord&)>& edit) {
    std::string result;
    std::map<std::size_t, std::size_t> movedTo;
    std::vector<std::pair<std::size_t, std::uint32_t>> offsetFields;  // in result, old offset
    for (const auto& record : SplitRecords(stream)) {
        movedTo[record.offset] = result.size();
        const std::string replacement = edit(record);
        for (const auto& part : SplitRecords(replacement)) {
            if (part.type == 0x0085) {
                offsetFields.emplace_back(result.size() + part.offset + 4, Get32(part.body, 0));
            }
        }
        result += replacement;
    }
    // Offsets are patched last because a BOUNDSHEET comes before the sheet it points at, whose new
    // place is not yet known. An offset that is no old record's start makes at() throw.
    for (const auto& [field, oldOffset] : offsetFields) {
        const std::uint32_t moved = std::uint32_t(movedTo.at(oldOffset));
        for (int i = 0; i < 4; ++i)
            result[field + i] = char(moved >> (8 * i));
    }
    return result;
}
