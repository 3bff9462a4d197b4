#pragma once

#include <string>

namespace sheetfiles {

// The component's error for a file that "Open" cannot read: "Не удалось открыть файл «PATH»:
// WHY".
[[noreturn]] void RefuseFile(const std::string& path, const std::string& why);
// The same for a file that is no workbook of a kind the component reads, or is damaged.
[[noreturn]] void DamagedFile(const std::string& path);

}  // namespace sheetfiles
