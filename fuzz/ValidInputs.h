#pragma once

#include <filesystem>

// A small valid file of each format that a fuzz target reads, with every kind of field or record
// its reader looks at: what the table and workbook targets lay their inputs over, and the seeds
// the build writes for every target (tetrad-fuzz-seeds).
void WriteValidDbase(const std::filesystem::path& file);
void WriteValidParadox(const std::filesystem::path& file);
void WriteValidXls(const std::filesystem::path& file);
void WriteValidGoodsText(const std::filesystem::path& file);
// Zip packages with stored (not deflated) members, so that changed bytes reach the XML.
void WriteValidXlsx(const std::filesystem::path& file);
void WriteValidOds(const std::filesystem::path& file);
void WriteValidDelimitedText(const std::filesystem::path& file);
void WriteValidHtmlTable(const std::filesystem::path& file);
// What the Access reader process sends for a table: its fields of every kind, a row of every
// kind of value and an empty row, the end.
void WriteValidAccessRows(const std::filesystem::path& file);
