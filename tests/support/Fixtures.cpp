/*
 * Unpacks gzip-compressed test files from the source tree into memory, and writes them to a folder
 * for tests that need a real path.
 */
#include "tests/support/Fixtures.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

std::string HostileFixture(const std::string& name) {
    const std::string path =
        std::string(TETRAD_SOURCE_DIR) + "/tests/fixtures/hostile/" + name + ".gz";
    gzFile file = ::gzopen(path.c_str(), "rb");
    if (!file) throw std::runtime_error("no fixture " + path);
    std::string bytes;
    char chunk[1 << 16];
    for (int got; (got = ::gzread(file, chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, std::size_t(got));
    ::gzclose(file);
    return bytes;
}

std::filesystem::path WriteHostileFixture(const std::filesystem::path& folder,
                                          const std::string& name) {
    const auto path = folder / name;
    // Binary mode keeps the bytes exact; text mode on Windows would turn each \n into \r\n.
    std::ofstream out(path, std::ios::binary);
    out << HostileFixture(name);
    return path;
}
