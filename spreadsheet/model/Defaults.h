#pragma once

// What a cell, a column or a row of our spreadsheet shows until a format is put on it, and the
// codes the automation interface uses for "nothing set".
namespace spreadsheet {

inline constexpr const char* DefaultFontName = "Arial";
inline constexpr double DefaultFontSize = 10;       // points
inline constexpr double DefaultColumnWidth = 8.43;  // characters of the default font
inline constexpr double DefaultRowHeight = 12.75;   // points
inline constexpr int DefaultFillColor = 0xFFFFFF;   // white, as 0x00BBGGRR
inline constexpr int AlignGeneral = 1;              // numbers right, texts left
inline constexpr int LineStyleContinuous = 1;
inline constexpr int LineStyleNone = -4142;
inline constexpr int DefaultSheetsInNewWorkbook = 3;

}  // namespace spreadsheet
