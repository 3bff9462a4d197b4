/*
 * Sets the process-wide C locale; numbers are reset after LC_ALL, which would otherwise overwrite
 * them.
 */
#include "platform/ProcessLocale.h"

#include <clocale>

void UseCNumbers() {
    std::setlocale(LC_NUMERIC, "C");
}

std::string SessionLocaleName(const std::string& name) {
    if (name == "C" || name == "POSIX" || name.find('.') != std::string::npos) return name;
    const std::string::size_type modifier = name.find('@');
    if (modifier == std::string::npos) return name + ".UTF-8";
    // The code set goes before the modifier: "sr_RS@latin" gives "sr_RS.UTF-8@latin".
    return name.substr(0, modifier) + ".UTF-8" + name.substr(modifier);
}

bool UseSessionLocale(const std::string& name) {
    if (!std::setlocale(LC_ALL, SessionLocaleName(name).c_str())) return false;
    UseCNumbers();
    return true;
}
