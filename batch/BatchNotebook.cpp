#include "batch/BatchNotebook.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "database/Database.h"
#include "database/DatabaseTables.h"
#include "database/Query.h"
#include "goods/DatabaseImport.h"
#include "goods/SpreadsheetImport.h"
#include "goods/TextImport.h"
#include "notebook/GeneratorRefusal.h"
#include "notebook/Notebook.h"
#include "platform/CodePage.h"
#include "platform/ErrorReport.h"
#include "platform/Interaction.h"
#include "platform/Random.h"
#include "platform/RegularFile.h"

namespace {

void showMessage(std::string_view text) {
    CurrentInteraction().ShowMessage(DecodeBytes(text));
}

void showOutcome(ImportOutcome outcome) {
    if (outcome == ImportOutcome::CutAtCapacity) showMessage(CapacityCutMessage);
}

// A field chosen by typing its name, as in the window's field lists: the position of the field
// of exactly that name, or none (-1).
int fieldPosition(const std::vector<std::string>& fields, const std::string& name) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i] == name) return int(i);
    }
    return -1;
}

// The database import: the table of the file (the one given, or its only one), the connect
// and open steps, the rows. The exit status when it cannot go on, or nothing.
std::optional<int> importDatabase(const NotebookRequest& request, Goods& list) {
    if (request.NameField->empty() || request.PriceField->empty()) {
        showMessage(BadFieldsMessage);
        return ExitFailed;
    }
    // The full path, as the window's file dialog gives it: the connection takes the folder
    // before the path's last "/".
    std::string tablePath =
        QFile::encodeName(
            QFileInfo(QFile::decodeName(request.GoodsPath.c_str())).absoluteFilePath())
            .toStdString();
    if (request.Table) {
        tablePath += "/" + *request.Table;
    } else if (const auto tables = DatabaseFileTables(request.GoodsPath); tables.size() > 1) {
        QStringList names;
        for (const std::string& table : tables)
            names << DecodeBytes(table);
        CurrentInteraction().ShowMessage(
            QStringLiteral("tetrad: в файле «%1» несколько таблиц (%2): укажите одну в --table.")
                .arg(DecodeBytes(request.GoodsPath), names.join(", ")));
        return ExitBadCommandLine;
    }
    Database database;
    Query query;
    query.SetDatabase(&database);
    if (!ConnectDatabase(database, request.Driver, tablePath)) {
        showMessage(BadDatabasePathMessage);
        return ExitFailed;
    }
    OpenDatabaseTable(query, tablePath);
    const std::vector<std::string> fields = QueryFieldNames(query);
    const int name = fieldPosition(fields, *request.NameField);
    const int price = fieldPosition(fields, *request.PriceField);
    showOutcome(ImportDatabaseRows(
        query, list, [name] { return name; }, [price] { return price; }));
    return std::nullopt;
}

// The goods import of the request's source. The exit status when it cannot go on, or nothing.
std::optional<int> importGoods(const NotebookRequest& request, Goods& list,
                               const FormatSettings& settings) {
    // The window's text import reads a missing file as an empty list; without a window to
    // look at, a file that cannot be read ends the run.
    if (!RegularFile(request.GoodsPath).isOpen()) {
        CurrentInteraction().ShowMessage(
            QStringLiteral("Не удалось открыть файл «%1».").arg(DecodeBytes(request.GoodsPath)));
        return ExitFailed;
    }
    switch (request.Source) {
        case GoodsSource::Text:
            showOutcome(ImportGoodsText(request.GoodsPath, list, settings));
            return std::nullopt;
        case GoodsSource::Spreadsheet: {
            SpreadsheetImportOptions options;
            options.Path = request.GoodsPath;
            options.StartRow = request.StartRow;
            options.PriceColumn = request.PriceColumn;
            options.Visible = false;
            showOutcome(ImportGoodsFromSpreadsheet(options, list));
            return std::nullopt;
        }
        case GoodsSource::Database:
            return importDatabase(request, list);
    }
    return std::nullopt;
}

}  // namespace

BatchResult MakeBatchNotebook(const NotebookRequest& request, Goods& list,
                              const FormatSettings& settings) {
    try {
        if (const std::optional<int> status = importGoods(request, list, settings))
            return {*status, {}};
        if (auto refusal =
                GeneratorRefusal(request.BegDate, request.EndDate, request.ShareText, settings)) {
            showMessage(*refusal);
            return {ExitFailed, {}};
        }
        NotebookInputs inputs;
        inputs.BegDate = request.BegDate;
        inputs.EndDate = request.EndDate;
        inputs.SumText = request.SumText;
        inputs.ShareText = request.ShareText;
        inputs.AutoSave = true;
        inputs.Visible = false;
        inputs.FileName = request.OutPath;
        inputs.Settings = settings;
        SetRandomSeedOverride(request.Seed);
        RandomGenerator random;
        const NotebookResult made = MakeNotebook(inputs, list, random);
        QStringList lines;
        for (const std::string& file : made.SavedFiles) {
            lines << QFileInfo(QFile::decodeName(file.c_str())).absoluteFilePath() + u'\t' +
                         QString::number(made.PeriodTotal, 'f', 2);
        }
        return {ExitDone, lines.join(u'\n')};
    } catch (...) {
        ReportCurrentException();
        return {ExitFailed, {}};
    }
}
