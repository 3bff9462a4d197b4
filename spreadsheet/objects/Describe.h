#pragma once

#include <string>
#include <vector>

// The running applications of our spreadsheet component and everything their workbooks hold,
// as lines of text (tetrad-drive's `show workbook`), oldest application first:
//   application N visible=0|1 alerts=0|1 workbooks=K
//   workbook N file=PATH|- changed=0|1
//   sheet J NAME
//   width C W / height R H / merge A1:E1
//   cell R C TYPE VALUE, then format R C KEY=VALUE ... for each cell that holds one or the other
// Texts are escaped as EscapeLine does; numbers are the shortest text that reads back as the
// same double.
std::vector<std::string> DescribeApplications();
