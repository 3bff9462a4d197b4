// tetrad-fuzz-seeds FOLDER HOSTILE: writes a seed folder FOLDER/<target> for every fuzz target,
// so that fuzzing starts from valid files instead of an empty corpus, and from the inputs that
// once crashed, hung or exhausted a reader: the gzip-compressed files of the folder HOSTILE
// (tests/fixtures/hostile) that the target's list names, unpacked.
//
// For a target that lays an input with an odd first byte over its valid file, the seeds are
// that overlay with nothing changed (0x01 and one zero byte for each byte of the file) and, when
// the file's first byte is even, the file itself; for the others, the file itself.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>

#include "fuzz/ValidInputs.h"

namespace {

struct Target {
    const char* name;
    const char* fileName;
    void (*writeValid)(const std::filesystem::path&);
    bool overlays;
    std::vector<const char*> reproducers;  // in the hostile folder, without their ".gz"
};

const Target kTargets[] = {
    {"fuzz_dbase", "table.dbf", WriteValidDbase, true, {}},
    {"fuzz_paradox", "table.db", WriteValidParadox, true, {}},
    {"fuzz_xls_read",
     "book.xls",
     WriteValidXls,
     true,
     {"fuzz-slow-unit-0fcfed1471.xls", "fuzz-timeout-454d919629bb.xls", "v_0000.xls"}},
    {"fuzz_goods_text", "goods.txt", WriteValidGoodsText, false, {}},
    {"fuzz_xlsx_read", "book.xlsx", WriteValidXlsx, false, {}},
    // Not o_text_s.ods: its 5.8 MB of XML take seconds a run under the sanitizers.
    {"fuzz_ods_read", "book.ods", WriteValidOds, false, {"o_rep_llmax.ods"}},
    {"fuzz_csv_read", "prices.csv", WriteValidDelimitedText, false, {}},
    {"fuzz_html_read", "prices.html", WriteValidHtmlTable, false, {}},
    {"fuzz_access_pipe", "rows.frames", WriteValidAccessRows, false, {}},
};

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The unpacked bytes of a gzip-compressed file; the program ends when it cannot be read.
std::string Unpacked(const std::filesystem::path& file) {
    gzFile in = gzopen(file.c_str(), "rb");
    if (!in) {
        std::cerr << "cannot read " << file << std::endl;
        std::exit(1);
    }
    std::string bytes;
    char chunk[1 << 16];
    for (int got; (got = gzread(in, chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, std::size_t(got));
    gzclose(in);
    return bytes;
}

void WriteSeeds(const Target& target, const std::filesystem::path& folder,
                const std::filesystem::path& hostile) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path valid = folder / target.fileName;
    target.writeValid(valid);
    const std::string bytes = ReadAll(valid);
    // A table's companion files (a memo file) are no inputs: only the file itself stays.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path() != valid) std::filesystem::remove_all(entry.path());
    }
    for (const char* name : target.reproducers)
        std::ofstream(folder / name, std::ios::binary)
            << Unpacked(hostile / (std::string(name) + ".gz"));
    if (!target.overlays) return;
    std::ofstream(folder / "unchanged-overlay", std::ios::binary)
        << '\x01' << std::string(bytes.size(), '\0');
    if (bytes.empty() || (bytes[0] & 1)) std::filesystem::remove(valid);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tetrad-fuzz-seeds FOLDER HOSTILE" << std::endl;
        return 2;
    }
    for (const Target& target : kTargets)
        WriteSeeds(target, std::filesystem::path(argv[1]) / target.name, argv[2]);
    return 0;
}
