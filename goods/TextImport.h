#pragma once

#include <string>

#include "goods/Goods.h"
#include "goods/ImportOutcome.h"
#include "platform/FormatSettings.h"

// Reads a goods text file into the list: records of a name part, "|", a price part and a line
// end (LF or CR LF), each part at most 255 characters (of UTF-8 when its bytes are UTF-8, else
// bytes) and trimmed of bytes below 33. A file that cannot be opened gives an empty list.
// EConvertError, leaving the list as it was, for a price that does not convert, a line that
// holds text but no "|" before its line break, or a price part that runs on past 255
// characters with more than blanks: "Строка N файла товаров: …" with the line's number from 1.
ImportOutcome ImportGoodsText(const std::string& path, Goods& list, const FormatSettings& settings);
