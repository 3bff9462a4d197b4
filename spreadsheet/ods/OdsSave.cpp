#include "spreadsheet/ods/OdsSave.h"

#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "spreadsheet/files/GsfOutput.h"
#include "spreadsheet/files/SaveTime.h"
#include "spreadsheet/ods/OdsContent.h"

namespace ods {

namespace {

using files::CloseOutput;
using files::GsfPtr;
using files::ThrowOutputError;

struct DateTimeUnref {
    void operator()(GDateTime* time) const { g_date_time_unref(time); }
};
using DateTimePtr = std::unique_ptr<GDateTime, DateTimeUnref>;

// One member of the package, stored as it is or compressed, stamped with `modified`, its bytes
// handed to `write` by `fill`.
template <typename Fill>
void WriteMember(GsfOutfile* folder, const char* name, bool stored, GDateTime* modified,
                 Fill&& fill) {
    // A fast deflate: the content of a large workbook is megabytes of XML, which the third
    // level (the last of zlib's fast ones) compresses in no more time than the first and
    // smaller, and at less than half the default's time.
    GsfPtr<GsfOutput> member(
        stored
            ? gsf_outfile_new_child_full(folder, name, FALSE, "compression-level", GSF_ZIP_STORED,
                                         "modtime", modified, nullptr)
            : gsf_outfile_new_child_full(folder, name, FALSE, "compression-level", GSF_ZIP_DEFLATED,
                                         "deflate-level", gint(3), "modtime", modified, nullptr));
    if (!member) ThrowOutputError(GSF_OUTPUT(folder));
    fill([&member](std::string_view bytes) {
        if (!gsf_output_write(member.get(), gsize(bytes.size()),
                              reinterpret_cast<const guint8*>(bytes.data()))) {
            ThrowOutputError(member.get());
        }
    });
    CloseOutput(member.get());
}

void WriteMember(GsfOutfile* folder, const char* name, const QByteArray& bytes, bool stored,
                 GDateTime* modified) {
    WriteMember(folder, name, stored, modified, [&bytes](const auto& write) {
        write(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    });
}

}  // namespace

void WriteOds(const sheet::Workbook& book, std::FILE* file, const std::string& name,
              const FormatSettings& settings) {
    GsfPtr<GsfOutput> sink(gsf_output_stdio_new_FILE(name.c_str(), file, TRUE));
    if (!sink) throw std::runtime_error("ошибка записи");
    GsfPtr<GsfOutfile> zip(gsf_outfile_zip_new(sink.get(), nullptr));
    if (!zip) ThrowOutputError(sink.get());
    const DateTimePtr modified(g_date_time_new_from_unix_utc(gint64(files::SaveTime())));
    if (!modified) throw std::runtime_error("недопустимое время сохранения");
    // Readers tell the package's kind from its first member, stored uncompressed.
    WriteMember(zip.get(), "mimetype", QByteArray(OdsMimeType), true, modified.get());
    const PageStyles pages(book);
    WriteMember(zip.get(), "content.xml", false, modified.get(),
                [&](const std::function<void(std::string_view)>& write) {
                    WriteContentXml(book, pages, settings, write);
                });
    WriteMember(zip.get(), "styles.xml", StylesXml(pages), false, modified.get());
    GsfPtr<GsfOutput> metaInf(gsf_outfile_new_child(zip.get(), "META-INF", TRUE));
    if (!metaInf) ThrowOutputError(GSF_OUTPUT(zip.get()));
    WriteMember(GSF_OUTFILE(metaInf.get()), "manifest.xml", ManifestXml(), false, modified.get());
    CloseOutput(metaInf.get());
    CloseOutput(GSF_OUTPUT(zip.get()));
    CloseOutput(sink.get());
}

}  // namespace ods
