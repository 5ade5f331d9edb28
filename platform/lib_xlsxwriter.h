#pragma once
// libxlsxwriter, opened the first time a workbook is written (see
// biblioteca_c.h).
#include <xlsxwriter.h>
#include <QString>

// libxlsxwriter's functions that the program calls.
struct LibXlsxwriter {
    decltype(&::format_set_bg_color) format_set_bg_color = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::format_set_border_color) format_set_border_color = nullptr;
    decltype(&::format_set_bottom) format_set_bottom = nullptr;
    decltype(&::format_set_font_color) format_set_font_color = nullptr;
    decltype(&::format_set_font_size) format_set_font_size = nullptr;
    decltype(&::format_set_left) format_set_left = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::format_set_num_format_index) format_set_num_format_index = nullptr;
    decltype(&::format_set_pattern) format_set_pattern = nullptr;
    decltype(&::format_set_right) format_set_right = nullptr;
    decltype(&::format_set_top) format_set_top = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::worksheet_set_row) worksheet_set_row = nullptr;
    decltype(&::worksheet_write_blank) worksheet_write_blank = nullptr;
    decltype(&::worksheet_write_datetime) worksheet_write_datetime = nullptr;
    decltype(&::worksheet_write_formula) worksheet_write_formula = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    // Why the library could not be opened, in Spanish ("No se pudo cargar la
    // biblioteca de planillas (libxlsxwriter): ..."); empty when it was. When
    // it is not empty, no function may be called.
    QString error;

    template <class R>
    void resuelvo(R r)
    {
        r(format_set_bg_color, "format_set_bg_color");
        r(format_set_bold, "format_set_bold");
        r(format_set_border_color, "format_set_border_color");
        r(format_set_bottom, "format_set_bottom");
        r(format_set_font_color, "format_set_font_color");
        r(format_set_font_size, "format_set_font_size");
        r(format_set_left, "format_set_left");
        r(format_set_num_format, "format_set_num_format");
        r(format_set_num_format_index, "format_set_num_format_index");
        r(format_set_pattern, "format_set_pattern");
        r(format_set_right, "format_set_right");
        r(format_set_top, "format_set_top");
        r(lxw_strerror, "lxw_strerror");
        r(workbook_add_format, "workbook_add_format");
        r(workbook_add_worksheet, "workbook_add_worksheet");
        r(workbook_close, "workbook_close");
        r(workbook_new_opt, "workbook_new_opt");
        r(worksheet_set_column, "worksheet_set_column");
        r(worksheet_set_row, "worksheet_set_row");
        r(worksheet_write_blank, "worksheet_write_blank");
        r(worksheet_write_datetime, "worksheet_write_datetime");
        r(worksheet_write_formula, "worksheet_write_formula");
        r(worksheet_write_number, "worksheet_write_number");
        r(worksheet_write_string, "worksheet_write_string");
    }
};

// The functions, libxlsxwriter.so.4 opened by the first call of the run
// (whichever thread makes it); it stays for the run.
const LibXlsxwriter &lib_xlsxwriter();

// The library is opened from the file `archivo` from the next call on (the
// tests); an empty one restores the system's libxlsxwriter.so.4.
void busco_libxlsxwriter_en(const QString &archivo);
