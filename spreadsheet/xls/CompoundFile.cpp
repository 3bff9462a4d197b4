/*
 * Wraps a finished workbook stream in a compound file through libgsf, and for reading tells such
 * files by their first bytes and finds the workbook stream in them; the functions share no state.
 */
#include "spreadsheet/xls/CompoundFile.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "spreadsheet/files/GsfOutput.h"

namespace xls {

namespace {

using files::CloseOutput;
using files::GsfPtr;

constexpr char CompoundSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

}  // namespace

void WriteCompoundFile(std::FILE* file, const std::string& name, const std::string& stream) {
    // TRUE makes libgsf leave `file` open when the sink is closed, so closing it stays with the
    // caller.
    GsfPtr<GsfOutput> sink(gsf_output_stdio_new_FILE(name.c_str(), file, TRUE));
    if (!sink) throw std::runtime_error("ошибка записи");
    GsfPtr<GsfOutfile> container(gsf_outfile_msole_new(sink.get()));
    GsfPtr<GsfOutput> workbook(gsf_outfile_new_child(container.get(), "Workbook", FALSE));
    if (!container || !workbook) throw std::runtime_error("ошибка записи");
    if (!gsf_output_write(workbook.get(), stream.size(),
                          reinterpret_cast<const guint8*>(stream.data()))) {
        files::ThrowOutputError(workbook.get());
    }
    // Inside out: the container lays out its directory and sector tables only when closed, so it
    // needs the finished child before it and a sink still open after it.
    CloseOutput(workbook.get());
    CloseOutput(GSF_OUTPUT(container.get()));
    CloseOutput(sink.get());
}

bool IsCompoundFile(const RegularFile& file) {
    // Less the literal's closing zero: 9 - 1 = 8 bytes. A shorter file fails the length test
    // below.
    char signature[sizeof CompoundSignature - 1];
    return ReadAt(file.fd(), signature, sizeof signature, 0) == ssize_t(sizeof signature) &&
           std::string_view(signature, sizeof signature) == CompoundSignature;
}

std::optional<files::CompoundStream> ReadWorkbookStream(const RegularFile& file) {
    const std::optional<files::CompoundFileReader> container =
        files::CompoundFileReader::Open(file.fd(), file.size());
    if (!container) return std::nullopt;
    // A file that holds both streams gives "Workbook".
    if (auto stream = container->stream("Workbook")) return stream;
    return container->stream("Book");
}

}  // namespace xls
