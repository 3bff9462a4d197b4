#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/xls/SharedStringTable.h"

namespace xls {

// The workbook stream as freexl is given it, and the shared strings it leaves out.
struct FreexlStream {
    std::string stream;
    SharedStringTable strings;  // UTF-8
};

// The stream rewritten into the plain form freexl reads without going wrong:
// - freexl reads no shared string that goes on past one CONTINUE record, and reads past the
//   end of a record on a damaged table. So the table is read here, and freexl gets one whose
//   string i is a short token that SharedStringIndex reads back as i, or empty where string i
//   is empty.
// - freexl files every record under the sheet it last began, and keeps a sheet's cells in a
//   grid sized by its DIMENSIONS; a sheet without them, or with two, makes it lose memory and
//   cells. So only the globals and the substreams of the listed sheets are kept, without the
//   substreams inside them (embedded charts), each sheet with one DIMENSIONS record: its
//   first, or one made from the extent of its cells.
// The BOUNDSHEET offsets move with their sheets. Nothing for a stream freexl must not see:
// one that does not start with the globals or ends inside a record, a damaged table, a
// second one, a record longer than BIFF8 allows.
std::optional<FreexlStream> MakeFreexlStream(std::string_view stream);

// The index a freexl text of a shared string stands for; nothing for a text that is none (an
// empty text stands for an empty string).
std::optional<std::size_t> SharedStringIndex(std::string_view token);

}  // namespace xls
