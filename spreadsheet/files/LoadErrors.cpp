/*
 * Both functions throw EOleException; DamagedFile() only supplies a fixed reason to RefuseFile(),
 * which words the message.
 */
#include "spreadsheet/files/LoadErrors.h"

#include "platform/Exception.h"

namespace sheetfiles {

void RefuseFile(const std::string& path, const std::string& why) {
    throw EOleException("Не удалось открыть файл «" + path + "»: " + why);
}

void DamagedFile(const std::string& path) {
    RefuseFile(path, "файл не является книгой электронных таблиц или повреждён");
}

}  // namespace sheetfiles
