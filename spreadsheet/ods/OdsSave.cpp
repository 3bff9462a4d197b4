#include "spreadsheet/ods/OdsSave.h"

#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "spreadsheet/ods/OdsContent.h"

namespace ods {

namespace {

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GsfPtr = std::unique_ptr<T, ObjectUnref>;

[[noreturn]] void Fail(GsfOutput* output) {
    const GError* error = output ? gsf_output_error(output) : nullptr;
    throw std::runtime_error(error && error->message ? error->message : "ошибка записи");
}

void Close(GsfOutput* output) {
    if (!gsf_output_is_closed(output) && !gsf_output_close(output)) Fail(output);
}

// One member of the package: stored as it is, or compressed.
void WriteMember(GsfOutfile* folder, const char* name, const QByteArray& bytes, bool stored) {
    GsfPtr<GsfOutput> member(gsf_outfile_new_child_full(folder, name, FALSE, "compression-level",
                                                        stored ? GSF_ZIP_STORED : GSF_ZIP_DEFLATED,
                                                        nullptr));
    if (!member) Fail(GSF_OUTPUT(folder));
    if (!gsf_output_write(member.get(), gsize(bytes.size()),
                          reinterpret_cast<const guint8*>(bytes.constData()))) {
        Fail(member.get());
    }
    Close(member.get());
}

}  // namespace

void WriteOds(const sheet::Workbook& book, std::FILE* file, const std::string& name,
              const FormatSettings& settings) {
    const QByteArray content = ContentXml(book, settings);
    GsfPtr<GsfOutput> sink(gsf_output_stdio_new_FILE(name.c_str(), file, TRUE));
    if (!sink) throw std::runtime_error("ошибка записи");
    GsfPtr<GsfOutfile> zip(gsf_outfile_zip_new(sink.get(), nullptr));
    if (!zip) Fail(sink.get());
    // Readers tell the package's kind from its first member, stored uncompressed.
    WriteMember(zip.get(), "mimetype", QByteArray(OdsMimeType), true);
    WriteMember(zip.get(), "content.xml", content, false);
    WriteMember(zip.get(), "styles.xml", StylesXml(), false);
    GsfPtr<GsfOutput> metaInf(gsf_outfile_new_child(zip.get(), "META-INF", TRUE));
    if (!metaInf) Fail(GSF_OUTPUT(zip.get()));
    WriteMember(GSF_OUTFILE(metaInf.get()), "manifest.xml", ManifestXml(), false);
    Close(metaInf.get());
    Close(GSF_OUTPUT(zip.get()));
    Close(sink.get());
}

}  // namespace ods
