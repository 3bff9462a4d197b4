#pragma once

#include <string>
#include <string_view>

// The code page that a table file declares for its texts. Tables made under Russian settings
// are Windows-1251 or, from DOS programs, CP866; a table that declares neither is read by the
// program's own rule: UTF-8 when the bytes are valid UTF-8, else Windows-1251.
enum class TableCodePage { Windows1251, Dos866, Unspecified };

// A text of the table as UTF-8.
std::string TableTextToUtf8(std::string_view bytes, TableCodePage codePage);
