// libgsf, which writes compound files and reads and writes zip packages, loaded when first called
// (platform/LazyLibrary.h); the GObject calls its objects need go through it as well.
#include "spreadsheet/files/GsfLibrary.h"

#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include <cstdarg>

#include "platform/LazyLibrary.h"

namespace {
// The one handle through which the functions below find their symbols. It is private to this file,
// so the preload and the calls share the same loaded library.
LazyLibrary gsf(TETRAD_GSF_SONAME);
}  // namespace

// Starts the loading ahead of need, so that the first real call need not wait for all of it.
// Calling this is optional, since a call to a function below loads the library too.
void PreloadWorkbookFileLibrary() {
    gsf.LoadInBackground();
}

// Each entry defines a function under the library's own name: result type, name, parameters, then
// the same parameters as arguments to pass on. Callers include the usual headers and call as if
// linked directly, so the signature has to agree with the header's. The get_type functions and the
// g_type_check ones are here because the cast and type-test macros of GObject expand to calls of
// them. A further library function called this way needs an entry of its own.
TETRAD_LAZY_FUNCTION(gsf, GsfInput*, gsf_infile_child_by_index, (GsfInfile * infile, int i),
                     (infile, i))
TETRAD_LAZY_FUNCTION(gsf, GsfInput*, gsf_infile_child_by_name,
                     (GsfInfile * infile, const char* name), (infile, name))
TETRAD_LAZY_FUNCTION(gsf, GType, gsf_infile_get_type, (), ())
TETRAD_LAZY_FUNCTION(gsf, const char*, gsf_infile_name_by_index, (GsfInfile * infile, int i),
                     (infile, i))
TETRAD_LAZY_FUNCTION(gsf, int, gsf_infile_num_children, (GsfInfile * infile), (infile))
TETRAD_LAZY_FUNCTION(gsf, GsfInfile*, gsf_infile_zip_new, (GsfInput * source, GError** err),
                     (source, err))
TETRAD_LAZY_FUNCTION(gsf, GsfInput*, gsf_input_memory_new,
                     (const guint8* buf, gsf_off_t length, gboolean needs_free),
                     (buf, length, needs_free))
TETRAD_LAZY_FUNCTION(gsf, const guint8*, gsf_input_read,
                     (GsfInput * input, size_t num_bytes, guint8* optional_buffer),
                     (input, num_bytes, optional_buffer))
TETRAD_LAZY_FUNCTION(gsf, gsf_off_t, gsf_input_size, (GsfInput * input), (input))
TETRAD_LAZY_FUNCTION(gsf, GType, gsf_outfile_get_type, (), ())
TETRAD_LAZY_FUNCTION(gsf, GsfOutfile*, gsf_outfile_msole_new, (GsfOutput * sink), (sink))
TETRAD_LAZY_FUNCTION(gsf, GsfOutput*, gsf_outfile_new_child,
                     (GsfOutfile * outfile, const char* name, gboolean is_dir),
                     (outfile, name, is_dir))
TETRAD_LAZY_FUNCTION(gsf, GsfOutfile*, gsf_outfile_zip_new, (GsfOutput * sink, GError** err),
                     (sink, err))
TETRAD_LAZY_FUNCTION(gsf, gboolean, gsf_output_close, (GsfOutput * output), (output))
TETRAD_LAZY_FUNCTION(gsf, const GError*, gsf_output_error, (const GsfOutput* output), (output))
TETRAD_LAZY_FUNCTION(gsf, GType, gsf_output_get_type, (), ())
TETRAD_LAZY_FUNCTION(gsf, gboolean, gsf_output_is_closed, (const GsfOutput* output), (output))
TETRAD_LAZY_FUNCTION(gsf, GsfOutput*, gsf_output_stdio_new_FILE,
                     (const char* filename, FILE* file, gboolean keep_open),
                     (filename, file, keep_open))
TETRAD_LAZY_FUNCTION(gsf, gboolean, gsf_output_write,
                     (GsfOutput * output, size_t num_bytes, const guint8* data),
                     (output, num_bytes, data))
TETRAD_LAZY_FUNCTION(gsf, void, g_object_unref, (gpointer object), (object))
TETRAD_LAZY_FUNCTION(gsf, GDateTime*, g_date_time_new_from_unix_utc, (gint64 t), (t))
TETRAD_LAZY_FUNCTION(gsf, void, g_date_time_unref, (GDateTime * datetime), (datetime))
TETRAD_LAZY_FUNCTION(gsf, GTypeInstance*, g_type_check_instance_cast,
                     (GTypeInstance * instance, GType iface_type), (instance, iface_type))
TETRAD_LAZY_FUNCTION(gsf, gboolean, g_type_check_instance_is_a,
                     (GTypeInstance * instance, GType iface_type), (instance, iface_type))

// The variadic form passes its property list on to the form that takes it as a va_list.
extern "C" GsfOutput* gsf_outfile_new_child_full(GsfOutfile* outfile, const char* name,
                                                 gboolean is_dir, const char* first_property_name,
                                                 ...) {
    // Looked up at the first call and kept, with the initialization of a static guarding against
    // two threads arriving together. The pointer's type is taken from the header's declaration, so
    // the compiler checks the arguments passed below.
    static const auto function =
        LazyFunction<decltype(&gsf_outfile_new_child_varg)>(gsf, "gsf_outfile_new_child_varg");
    // C has no way to hand on the dots themselves, so they are packed into a va_list, starting
    // after the last named parameter. As in other GObject property lists, a null name ends the
    // list.
    va_list properties;
    va_start(properties, first_property_name);
    // The call uses the list up, so the result is held until va_end has run, which must happen in
    // this same function.
    GsfOutput* child = function(outfile, name, is_dir, first_property_name, properties);
    va_end(properties);
    return child;
}
