// libxlsxwriter, the .xlsx writer, loaded when first called (platform/LazyLibrary.h).
#include <xlsxwriter.h>

#include "platform/LazyLibrary.h"

namespace {
// Each definition below names this object as its first argument, so all of them go through the
// same library. It has to stand above them, since a name must be declared before it is used. The
// unnamed namespace keeps the short name `xlsxwriter` local to this source file, so it cannot
// clash with a global of that name elsewhere in the program.
LazyLibrary xlsxwriter(TETRAD_XLSXWRITER_SONAME);
}  // namespace

// Each entry gives the library object, the return type, the function's name, its parameters with
// their types, and the same parameter names again as the arguments. The parentheses around the
// last two lists keep their commas from splitting them into further macro arguments. The two lists
// must agree in number and order: `worksheet_set_margins` takes four doubles, so swapping `left`
// and `top` in one list alone would still fit the types. Types follow the declarations in
// xlsxwriter.h, and the entries are sorted by name, so a newly needed function goes in at its
// alphabetical place.
TETRAD_LAZY_FUNCTION(xlsxwriter, void, format_set_align, (lxw_format * format, uint8_t alignment),
                     (format, alignment))
TETRAD_LAZY_FUNCTION(xlsxwriter, void, format_set_bg_color,
                     (lxw_format * format, lxw_color_t color), (format, color))
TETRAD_LAZY_FUNCTION(xlsxwriter, void, format_set_bold, (lxw_format * format), (format))
TETRAD_LAZY_FUNCTION(xlsxwriter, void, format_set_bottom, (lxw_format * format, uint8_t style),
                     (format, style))
TETRAD_LAZY_FUNCTION(xlsxwriter, void, format_set_font_name,
                     (lxw_format * format, const char* font_name), (format, font_name))
TETRAD_LAZY_FUNCTION(xlsxwriter, void, format_set_font_size, (lxw_format * format, double size),
                     (format, size))
TETRAD_LAZY_FUNCTION(xlsxwriter, void, format_set_left, (lxw_format * format, uint8_t style),
                     (format, style))
TETRAD_LAZY_FUNCTION(xlsxwriter, void, format_set_num_format,
                     (lxw_format * format, const char* num_format), (format, num_format))
TETRAD_LAZY_FUNCTION(xlsxwriter, void, format_set_pattern, (lxw_format * format, uint8_t index),
                     (format, index))
TETRAD_LAZY_FUNCTION(xlsxwriter, void, format_set_right, (lxw_format * format, uint8_t style),
                     (format, style))
TETRAD_LAZY_FUNCTION(xlsxwriter, void, format_set_top, (lxw_format * format, uint8_t style),
                     (format, style))
TETRAD_LAZY_FUNCTION(xlsxwriter, char*, lxw_strerror, (lxw_error error_num), (error_num))
TETRAD_LAZY_FUNCTION(xlsxwriter, lxw_format*, workbook_add_format, (lxw_workbook * workbook),
                     (workbook))
TETRAD_LAZY_FUNCTION(xlsxwriter, lxw_worksheet*, workbook_add_worksheet,
                     (lxw_workbook * workbook, const char* sheetname), (workbook, sheetname))
TETRAD_LAZY_FUNCTION(xlsxwriter, lxw_error, workbook_close, (lxw_workbook * workbook), (workbook))
TETRAD_LAZY_FUNCTION(xlsxwriter, lxw_workbook*, workbook_new, (const char* filename), (filename))
TETRAD_LAZY_FUNCTION(xlsxwriter, lxw_error, workbook_set_properties,
                     (lxw_workbook * workbook, lxw_doc_properties* properties),
                     (workbook, properties))
TETRAD_LAZY_FUNCTION(xlsxwriter, void, worksheet_fit_to_pages,
                     (lxw_worksheet * worksheet, uint16_t width, uint16_t height),
                     (worksheet, width, height))
TETRAD_LAZY_FUNCTION(xlsxwriter, lxw_error, worksheet_merge_range,
                     (lxw_worksheet * worksheet, lxw_row_t first_row, lxw_col_t first_col,
                      lxw_row_t last_row, lxw_col_t last_col, const char* string,
                      lxw_format* format),
                     (worksheet, first_row, first_col, last_row, last_col, string, format))
TETRAD_LAZY_FUNCTION(xlsxwriter, lxw_error, worksheet_repeat_rows,
                     (lxw_worksheet * worksheet, lxw_row_t first_row, lxw_row_t last_row),
                     (worksheet, first_row, last_row))
TETRAD_LAZY_FUNCTION(xlsxwriter, lxw_error, worksheet_set_column,
                     (lxw_worksheet * worksheet, lxw_col_t first_col, lxw_col_t last_col,
                      double width, lxw_format* format),
                     (worksheet, first_col, last_col, width, format))
TETRAD_LAZY_FUNCTION(xlsxwriter, void, worksheet_set_default_row,
                     (lxw_worksheet * worksheet, double height, uint8_t hide_unused_rows),
                     (worksheet, height, hide_unused_rows))
TETRAD_LAZY_FUNCTION(xlsxwriter, lxw_error, worksheet_set_footer,
                     (lxw_worksheet * worksheet, const char* string), (worksheet, string))
TETRAD_LAZY_FUNCTION(xlsxwriter, void, worksheet_set_landscape, (lxw_worksheet * worksheet),
                     (worksheet))
TETRAD_LAZY_FUNCTION(xlsxwriter, void, worksheet_set_margins,
                     (lxw_worksheet * worksheet, double left, double right, double top,
                      double bottom),
                     (worksheet, left, right, top, bottom))
TETRAD_LAZY_FUNCTION(xlsxwriter, void, worksheet_set_paper,
                     (lxw_worksheet * worksheet, uint8_t paper_type), (worksheet, paper_type))
TETRAD_LAZY_FUNCTION(xlsxwriter, void, worksheet_set_print_scale,
                     (lxw_worksheet * worksheet, uint16_t scale), (worksheet, scale))
TETRAD_LAZY_FUNCTION(xlsxwriter, lxw_error, worksheet_set_row,
                     (lxw_worksheet * worksheet, lxw_row_t row, double height, lxw_format* format),
                     (worksheet, row, height, format))
TETRAD_LAZY_FUNCTION(xlsxwriter, lxw_error, worksheet_write_blank,
                     (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, lxw_format* format),
                     (worksheet, row, col, format))
TETRAD_LAZY_FUNCTION(xlsxwriter, lxw_error, worksheet_write_boolean,
                     (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, int value,
                      lxw_format* format),
                     (worksheet, row, col, value, format))
TETRAD_LAZY_FUNCTION(xlsxwriter, lxw_error, worksheet_write_number,
                     (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, double number,
                      lxw_format* format),
                     (worksheet, row, col, number, format))
TETRAD_LAZY_FUNCTION(xlsxwriter, lxw_error, worksheet_write_string,
                     (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, const char* string,
                      lxw_format* format),
                     (worksheet, row, col, string, format))
