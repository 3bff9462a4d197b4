#pragma once

#include <stdexcept>

namespace xls {

// A workbook that the .xls format cannot hold (too long a text, too many cell formats …).
// The writer's units raise it where the limit is reached; SaveWorkbook reports it with the path.
class FormatLimitError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace xls
