// Arbitrary bytes as an .xls file, opened as "Open" opens one: the reader may refuse them,
// but must neither crash nor hang. An input whose first byte is odd is laid over a valid
// workbook (byte by byte, exclusive or), so that the fuzzer reaches past the container and
// into the records; any other input is the whole file.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include "fuzz/ValidInputs.h"
#include "platform/Exception.h"
#include "spreadsheet/xls/XlsFile.h"

namespace {

class XlsFuzzing {
public:
    XlsFuzzing()
        : folder_(std::filesystem::temp_directory_path() /
                  ("tetrad-fuzz-xls-" + std::to_string(getpid()))),
          file_(folder_ / "book.xls") {
        std::filesystem::create_directories(folder_);
        WriteValidXls(file_);
        std::ifstream in(file_, std::ios::binary);
        valid_.assign(std::istreambuf_iterator<char>(in), {});
    }
    ~XlsFuzzing() { std::filesystem::remove_all(folder_); }

    void run(const std::uint8_t* data, size_t size) {
        std::string bytes(reinterpret_cast<const char*>(data), size);
        if (size > 0 && (data[0] & 1)) {
            bytes = valid_;
            for (size_t i = 1; i < size; ++i)
                bytes[(i - 1) % bytes.size()] ^= char(data[i]);
        }
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
        try {
            xls::LoadWorkbook(file_.string());
        } catch (const EOleException&) {
        } catch (const std::bad_alloc&) {
            // Past the memory an open may take.
        }
    }

private:
    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::string valid_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static XlsFuzzing fuzzing;
    fuzzing.run(data, size);
    return 0;
}
