// Arbitrary bytes as an .xls file, opened as "Open" opens one: the reader may refuse them,
// but must neither crash nor hang. An input whose first byte is odd is laid over a valid
// workbook (byte by byte, exclusive or), so that the fuzzer reaches past the container and
// into the records; any other input is the whole file.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Exception.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/XlsFile.h"

namespace {

class XlsFuzzing {
public:
    XlsFuzzing()
        : folder_(std::filesystem::temp_directory_path() /
                  ("tetrad-fuzz-xls-" + std::to_string(getpid()))),
          file_(folder_ / "book.xls") {
        std::filesystem::create_directories(folder_);
        sheet::Workbook book;
        FillValidBook(book);
        xls::SaveWorkbook(book, file_.string());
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
        }
    }

private:
    // Every kind of record the reader looks at: texts in the shared strings, numbers, dates,
    // booleans, formats, merged cells, two sheets.
    static void FillValidBook(sheet::Workbook& book) {
        auto& first = book.addSheet("Январь");
        first.setColumnWidth(2, 50);
        first.merge({1, 1, 1, 5});
        first.setValue(1, 1, sheet::CellValue::Text("Январь"));
        first.setValue(3, 1, sheet::CellValue::Date(38355.5));
        first.setValue(3, 2, sheet::CellValue::Text("Хлеб"));
        first.setValue(3, 3, sheet::CellValue::Int(3));
        first.setValue(3, 4, sheet::CellValue::Double(12.5));
        first.setValue(4, 5, sheet::CellValue::Bool(true));
        first.editFormat(2, 2, [](sheet::CellFormat& f) { f.fillColor = 12632256; });
        book.addSheet("Итоги").setValue(2, 2, sheet::CellValue::Text("Итого за период:"));
    }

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
