#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/AccessProcess.h"
#include "database/Driver.h"

// Access databases are read through mdbtools in a reader process of its own (AccessProcess.h):
// a file on which the reader crashes, loops or runs past its limits raises EDatabaseError
// «Не удалось прочитать базу данных «PATH»: файл повреждён.», and the program goes on.

// Whether a file is an Access database that mdbtools opens (its header names the Jet or the
// ACE engine).
bool IsAccessFile(const std::filesystem::path& file);
// The user tables of an Access database in catalog order; empty for a file that is none.
// The reader is waited for `timeLimit` (AccessProcess::TimeLimit unless the caller gives another)
// here and below.
std::vector<std::string> AccessTables(
    const std::filesystem::path& file,
    std::chrono::milliseconds timeLimit = AccessProcess::TimeLimit);
// The table `name` of an Access database: numbers, money and dates as numbers and dates,
// yes/no fields as "True"/"False", text and memos as UTF-8, binary fields as empty.
// EDatabaseError when there is no such table.
std::unique_ptr<TableReader> OpenAccessTable(
    const std::filesystem::path& file, const std::string& name,
    std::chrono::milliseconds timeLimit = AccessProcess::TimeLimit);
