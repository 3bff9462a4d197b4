/*
 * Parses a printer name or a print option given as text and stores it in the options for printing.
 * Both entry points return an empty string on success and a message otherwise. A refused command
 * leaves the options as they were, because values are checked before they are stored.
 */
#include "drive/PrintOptions.h"

#include <QPrinterInfo>
#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>

#include "spreadsheet/model/PageSetup.h"

namespace {

// from_chars ignores the locale and stops at the first character that does not fit, so comparing
// its end with the text's end refuses 12mm and 12,5 while 12.5 passes. The value may be changed
// even when the result is false, so callers pass a local.
bool ParseNumber(const QString& text, double& value) {
    const std::string digits = text.toStdString();
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, value);
    return !digits.empty() && result.ec == std::errc() && result.ptr == end && value >= 0;
}

bool ParseWhole(const QString& text, int low, int high, int& value) {
    bool ok = false;
    value = text.toInt(&ok);
    // toInt accepts a leading plus sign, so that is refused separately: 5 passes where +5 does
    // not.
    return ok && value >= low && value <= high && !text.startsWith(u'+');
}

}  // namespace

std::string QueuePrinter(ScriptedPrinting::Options& next, const std::string& name) {
    const QString printer = QString::fromStdString(name);
    if (name.empty()) return "printer: a printer's name";
    if (QPrinterInfo::printerInfo(printer).isNull()) return "printer: no printer " + name;
    next.printer = printer;
    return {};
}

std::string QueuePrintOption(ScriptedPrinting::Options& next, const std::string& arguments) {
    const QStringList words = QString::fromStdString(arguments).split(u' ', Qt::SkipEmptyParts);
    // value(0) gives an empty string when there are no words, so an empty command reaches the last
    // branch and is refused.
    const QString key = words.value(0);
    const QStringList values = words.mid(1);
    const std::string wrong = "print-option: " + arguments;
    if (key == "orientation" && values.size() == 1) {
        if (values[0] != "portrait" && values[0] != "landscape") return wrong;
        next.landscape = values[0] == "landscape";
    } else if (key == "copies" && values.size() == 1) {
        int copies = 0;
        if (!ParseWhole(values[0], 1, 999, copies)) return wrong;
        next.copies = copies;
    } else if (key == "paper" && values.size() == 1) {
        static const std::pair<const char*, int> papers[] = {{"A3", sheet::PaperA3},
                                                             {"A4", sheet::PaperA4},
                                                             {"A5", sheet::PaperA5},
                                                             {"Letter", sheet::PaperLetter}};
        // The match is exact, so A4 is found and a4 is refused.
        const auto paper =
            std::find_if(std::begin(papers), std::end(papers),
                         [&values](const auto& known) { return values[0] == known.first; });
        if (paper == std::end(papers)) return wrong;
        next.paper = paper->second;
    } else if (key == "margins" && values.size() == 4) {
        // The four numbers have to parse before they are stored together: 10 10 10 x leaves the
        // earlier margins in place.
        std::array<double, 4> mm;
        for (int i = 0; i < 4; ++i) {
            if (!ParseNumber(values[i], mm[i])) return wrong;
        }
        next.marginsMm = mm;
    } else if (key == "scale" && values.size() == 1) {
        int percent = 0;
        // The word fit is passed on as an optional without a percentage. Of the numbers, 10 and
        // 400 are still taken, 9 and 401 refused.
        if (values[0] == "fit") {
            next.scale = std::optional<int>();
        } else if (ParseWhole(values[0], 10, 400, percent)) {
            next.scale = percent;
        } else {
            return wrong;
        }
    } else {
        return wrong;
    }
    return {};
}
