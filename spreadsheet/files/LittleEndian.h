#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace files {

// The unsigned 16-bit and 32-bit numbers stored little-endian at `at` in `bytes`, as the binary
// file formats store them; the caller has checked that the bytes are there.
inline std::uint32_t Le16(std::string_view bytes, std::size_t at) {
    return std::uint8_t(bytes[at]) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8;
}

inline std::uint32_t Le32(std::string_view bytes, std::size_t at) {
    return Le16(bytes, at) | Le16(bytes, at + 2) << 16;
}

// The IEEE double stored at `at`, as the machine (little-endian) holds it.
inline double DoubleAt(std::string_view bytes, std::size_t at) {
    double value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

}  // namespace files
