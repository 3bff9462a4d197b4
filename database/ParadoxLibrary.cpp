// pxlib, the reader of Paradox tables, loaded when first called (platform/LazyLibrary.h).
extern "C" {
#include <paradox.h>
}

#include "platform/LazyLibrary.h"

namespace {
// The library's file name is set by the build through TETRAD_PXLIB_SONAME. One object serves all
// the functions below.
LazyLibrary pxlib(TETRAD_PXLIB_SONAME);
}  // namespace

// The definitions repeat the signatures of paradox.h, which is included as extern "C" because
// pxlib is a C library. The last list in an entry passes the parameters on and must keep their
// order; in PX_new3 that matters most, as it takes four callbacks and then the user data for the
// error handler. The PX_get_data functions hand their value back through the last pointer and
// return an int besides.
TETRAD_LAZY_FUNCTION(pxlib, void, PX_delete, (pxdoc_t * pxdoc), (pxdoc))
TETRAD_LAZY_FUNCTION(pxlib, int, PX_get_data_alpha,
                     (pxdoc_t * pxdoc, char* data, int len, char** value),
                     (pxdoc, data, len, value))
TETRAD_LAZY_FUNCTION(pxlib, int, PX_get_data_byte,
                     (pxdoc_t * pxdoc, char* data, int len, char* value), (pxdoc, data, len, value))
TETRAD_LAZY_FUNCTION(pxlib, int, PX_get_data_double,
                     (pxdoc_t * pxdoc, char* data, int len, double* value),
                     (pxdoc, data, len, value))
TETRAD_LAZY_FUNCTION(pxlib, int, PX_get_data_short,
                     (pxdoc_t * pxdoc, char* data, int len, short* value),
                     (pxdoc, data, len, value))
TETRAD_LAZY_FUNCTION(pxlib, char*, PX_get_record, (pxdoc_t * pxdoc, int recno, char* data),
                     (pxdoc, recno, data))
TETRAD_LAZY_FUNCTION(pxlib, pxdoc_t*, PX_new3,
                     (void (*errorhandler)(pxdoc_t*, int, const char*, void*),
                      void* (*allocproc)(pxdoc_t*, size_t, const char*),
                      void* (*reallocproc)(pxdoc_t*, void*, size_t, const char*),
                      void (*freeproc)(pxdoc_t*, void*), void* errorhandler_user_data),
                     (errorhandler, allocproc, reallocproc, freeproc, errorhandler_user_data))
TETRAD_LAZY_FUNCTION(pxlib, int, PX_open_fp, (pxdoc_t * pxdoc, FILE* fp), (pxdoc, fp))
TETRAD_LAZY_FUNCTION(pxlib, int, PX_set_targetencoding, (pxdoc_t * pxdoc, const char* encoding),
                     (pxdoc, encoding))
