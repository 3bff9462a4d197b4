#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "goods/GoodsSource.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

class QCommandLineParser;

// One notebook of the batch mode: what the user would have typed and chosen in the window.
struct NotebookRequest {
    std::string GoodsPath;  // the goods file, as bytes
    GoodsSource Source = GoodsSource::Text;
    std::int16_t StartRow = 3;
    std::int16_t PriceColumn = 2;
    std::string Driver;  // for a database table: STANDARD or MSACCESS
    std::optional<std::string> NameField;
    std::optional<std::string> PriceField;
    std::optional<std::string> Table;  // the table of a database file of several
    TDateTime BegDate = 0;
    TDateTime EndDate = 0;
    std::string SumText;
    std::string ShareText;
    std::optional<std::uint32_t> Seed;
    std::string OutPath;  // as bytes
};

// The files the notebook of `request` saves: its out file, or for a .csv out of a period of
// several months one beside it per month (SheetFilePath).
QStringList NotebookOutFiles(const NotebookRequest& request);

// A command line that names no notebook: the message for the user.
struct CommandLineError {
    QString message;
};

// The refusal of a notebook file `out` that is also an input: saving it would replace that.
CommandLineError OutOverInput(const QString& out);

// The notebook the parsed options describe. Dates are read in the settings' short date format
// and carry the period dialog's pickers' times of day; a month gives its first day at 00:00 and
// its last at 23:59:59.999, of `--year` or of the year of `today`. An out file that is the goods
// file is refused (OutOverInput).
std::variant<NotebookRequest, CommandLineError> ReadNotebookRequest(
    const QCommandLineParser& parser, const FormatSettings& settings, TDateTime today);
