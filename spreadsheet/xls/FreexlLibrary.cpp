// libfreexl, the reader of .xls files, loaded when first called (platform/LazyLibrary.h).
#include <freexl.h>

#include "platform/LazyLibrary.h"

namespace {
// One library object serves all the wrappers below; the unnamed namespace keeps its name local to
// this file.
LazyLibrary freexl(TETRAD_FREEXL_SONAME);
}  // namespace

// Each entry gives the library object, the return type, the function's name, its parameters, and
// then the same parameters as bare arguments to pass on. The two lists must agree in order and
// number, and the types must match freexl.h. The handle that freexl_open stores through xls_handle
// is what the other functions take, and a worksheet has to be selected before its dimensions or
// cell values are read.
TETRAD_LAZY_FUNCTION(freexl, int, freexl_close, (const void* xls_handle), (xls_handle))
TETRAD_LAZY_FUNCTION(freexl, int, freexl_get_cell_value,
                     (const void* xls_handle, unsigned int row, unsigned short column,
                      FreeXL_CellValue* value),
                     (xls_handle, row, column, value))
TETRAD_LAZY_FUNCTION(freexl, int, freexl_get_info,
                     (const void* xls_handle, unsigned short what, unsigned int* info),
                     (xls_handle, what, info))
TETRAD_LAZY_FUNCTION(freexl, int, freexl_get_worksheet_name,
                     (const void* xls_handle, unsigned short sheet_index, const char** string),
                     (xls_handle, sheet_index, string))
TETRAD_LAZY_FUNCTION(freexl, int, freexl_open, (const char* path, const void** xls_handle),
                     (path, xls_handle))
TETRAD_LAZY_FUNCTION(freexl, int, freexl_select_active_worksheet,
                     (const void* xls_handle, unsigned short sheet_index),
                     (xls_handle, sheet_index))
TETRAD_LAZY_FUNCTION(freexl, int, freexl_worksheet_dimensions,
                     (const void* xls_handle, unsigned int* rows, unsigned short* columns),
                     (xls_handle, rows, columns))
