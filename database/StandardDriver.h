#pragma once

#include "database/Driver.h"

// "STANDARD": the table files of a folder, Paradox (.db) and dBASE (.dbf), and SQLite database
// files, told apart from the others by their header whatever their extension.
const Driver& StandardDriver();
