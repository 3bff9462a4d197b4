#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xls {

// The workbook stream as freexl is given it, and the shared strings it leaves out.
struct FreexlStream {
    std::string stream;
    std::vector<std::string> strings;  // UTF-8, by index
};

// freexl reads no shared string that goes on past one CONTINUE record, and reads past the
// end of a record on a damaged table. So the table is read here, and freexl gets one whose
// string i is the text of the number i; the BOUNDSHEET offsets move with the records behind
// it. Nothing for a stream freexl must not see: one that ends inside a record, a damaged
// table, a second one, a record longer than BIFF8 allows.
std::optional<FreexlStream> MakeFreexlStream(std::string_view stream);

// The index a freexl text of a shared string stands for; nothing for a text that is none.
std::optional<std::size_t> SharedStringIndex(std::string_view token);

}  // namespace xls
