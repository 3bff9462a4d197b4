#include "spreadsheet/xls/CompoundFile.h"

#include <unistd.h>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "spreadsheet/files/GsfChildren.h"
#include "spreadsheet/files/GsfOutput.h"

namespace xls {

namespace {

using files::CloseOutput;
using files::GsfPtr;

constexpr gsf_off_t ReadChunk = 1 << 16;
constexpr char CompoundSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

}  // namespace

void WriteCompoundFile(std::FILE* file, const std::string& name, const std::string& stream) {
    GsfPtr<GsfOutput> sink(gsf_output_stdio_new_FILE(name.c_str(), file, TRUE));
    if (!sink) throw std::runtime_error("ошибка записи");
    GsfPtr<GsfOutfile> container(gsf_outfile_msole_new(sink.get()));
    GsfPtr<GsfOutput> workbook(gsf_outfile_new_child(container.get(), "Workbook", FALSE));
    if (!container || !workbook) throw std::runtime_error("ошибка записи");
    if (!gsf_output_write(workbook.get(), stream.size(),
                          reinterpret_cast<const guint8*>(stream.data()))) {
        files::ThrowOutputError(workbook.get());
    }
    CloseOutput(workbook.get());
    CloseOutput(GSF_OUTPUT(container.get()));
    CloseOutput(sink.get());
}

bool IsCompoundFile(const RegularFile& file) {
    char signature[sizeof CompoundSignature - 1];
    return ::pread(file.fd(), signature, sizeof signature, 0) == ssize_t(sizeof signature) &&
           std::string_view(signature, sizeof signature) == CompoundSignature;
}

std::optional<std::string> ReadWorkbookStream(RegularFile& file, const std::string& path) {
    const off_t fileSize = file.size();
    std::FILE* stdioFile = file.releaseStream();
    if (!stdioFile) return std::nullopt;
    GsfPtr<GsfInput> input(gsf_input_stdio_new_FILE(path.c_str(), stdioFile, FALSE));
    if (!input) {
        std::fclose(stdioFile);
        return std::nullopt;
    }
    GsfPtr<GsfInfile> container(gsf_infile_msole_new(input.get(), nullptr));
    if (!container) return std::nullopt;
    const auto stream = sheetfiles::WorkbookStream(container.get());
    if (!stream) return std::nullopt;

    // A stream's sectors all lie in the file: a larger size is damage, not a reason to keep
    // more memory.
    const gsf_off_t size = gsf_input_size(stream.get());
    if (size > fileSize) return std::nullopt;
    std::string bytes;
    bytes.reserve(std::size_t(size));
    for (gsf_off_t left = size; left > 0;) {
        const gsf_off_t count = std::min(left, ReadChunk);
        const guint8* chunk = gsf_input_read(stream.get(), size_t(count), nullptr);
        if (!chunk) return std::nullopt;
        bytes.append(reinterpret_cast<const char*>(chunk), size_t(count));
        left -= count;
    }
    return bytes;
}

}  // namespace xls
