/* xlsxwriter_cells CELLS.tsv OUT.xlsx: a bare C program that writes the cells of a workbook
 * with libxlsxwriter, the yardstick of the whole-process timing (bench/time_processes.py).
 * CELLS.tsv holds one line per sheet ("S", name) or cell ("N" number, "D" date value, "T"
 * text; then row, column from 0 and the value), tab separated, read whole before writing. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xlsxwriter.h>

static char* read_all(const char* path) {
    FILE* file = fopen(path, "rb");
    if (!file) return NULL;
    fseek(file, 0, SEEK_END);
    long size = ftell(file);
    fseek(file, 0, SEEK_SET);
    char* text = malloc((size_t)size + 1);
    if (text && fread(text, 1, (size_t)size, file) != (size_t)size) {
        free(text);
        text = NULL;
    }
    fclose(file);
    if (text) text[size] = '\0';
    return text;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s CELLS.tsv OUT.xlsx\n", argv[0]);
        return 2;
    }
    char* text = read_all(argv[1]);
    if (!text) {
        fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    lxw_workbook* book = workbook_new(argv[2]);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_worksheet* sheet = NULL;
    for (char* line = strtok(text, "\n"); line; line = strtok(NULL, "\n")) {
        char* kind = line;
        char* rest = strchr(line, '\t');
        if (!rest) continue;
        *rest++ = '\0';
        if (kind[0] == 'S') {
            sheet = workbook_add_worksheet(book, rest);
            continue;
        }
        char* end = NULL;
        long row = strtol(rest, &end, 10);
        long col = strtol(end + 1, &end, 10);
        const char* value = end + 1;
        if (!sheet) continue;
        if (kind[0] == 'T') {
            worksheet_write_string(sheet, (lxw_row_t)row, (lxw_col_t)col, value, NULL);
        } else {
            worksheet_write_number(sheet, (lxw_row_t)row, (lxw_col_t)col, strtod(value, NULL),
                                   kind[0] == 'D' ? date : NULL);
        }
    }
    lxw_error error = workbook_close(book);
    free(text);
    if (error != LXW_NO_ERROR) {
        fprintf(stderr, "%s\n", lxw_strerror(error));
        return 1;
    }
    return 0;
}
