#pragma once

#include <string>

#include "goods/Goods.h"
#include "goods/ImportOutcome.h"
#include "platform/FormatSettings.h"

// Reads a goods text file into the list: records of a name part, "|", a price part and a line
// end (LF or CR LF), each part at most 255 bytes and trimmed of bytes below 33. A file that
// cannot be opened gives an empty list. A price that does not convert raises EConvertError,
// with Count left as it was and the entries read before it overwritten.
ImportOutcome ImportGoodsText(const std::string& path, Goods& list, const FormatSettings& settings);
