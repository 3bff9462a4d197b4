#pragma once

#include <string>

class QObject;

// A control as `show NAME` prints it: "NAME text=TEXT enabled=0|1", then " checked=0|1" for a
// check box, " index=N" for a combo box or radio group and " items=a|b|..." for a combo box.
// TEXT is an edit's or combo box's text, a label's, button's or group's caption, a radio group's
// selected item, a date picker's shown date or a menu command's caption. Texts are escaped.
std::string DescribeControl(const std::string& name, const QObject& control);
