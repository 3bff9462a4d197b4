/*
 * Reads the jobs file into a list of jobs and checks that list before notebooks are made from it.
 * ParseDelimited splits the bytes into records, and ReadJobs matches them with the header and
 * turns each row into command-line options. SetOutFiles and OutputOverInput then look for files
 * that two jobs would both save, or that a job would save over an input. These checks see only the
 * jobs they are given, so they must come before ShardJobs, which drops the rows of other parts.
 * Problems come back as a JobsFileError holding the first one found.
 */
#include "batch/JobsFile.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "batch/BatchOptions.h"
#include "batch/FileIdentity.h"
#include "batch/NotebookRequest.h"

namespace bo = batch_option;

namespace {

// Only the columns must be there: a cell under them may be empty, and the option is then left out
// of the job.
const QStringList RequiredColumns = {"goods", "from", "to", "sum", "share", "out"};

QString columnOf(const QString& option) {
    return QString(option).replace(u'-', u'_');
}

QString quoted(const QString& text) {
    return u'«' + text + u'»';
}

// The value a job gives the option, or an empty text.
QString optionValue(const Job& job, const QString& option) {
    // The "=" is part of the prefix, so one option's name cannot match a longer name that begins
    // with it.
    const QString prefix = QStringLiteral("--%1=").arg(option);
    for (const QString& given : job.options) {
        if (given.startsWith(prefix)) return given.mid(prefix.size());
    }
    return {};
}

}  // namespace

// Works on bytes and decodes a field only when it is complete, so a letter of several bytes is not
// split. The separator, quotes and line ends are ASCII, which never occurs inside such a letter in
// UTF-8.
std::variant<std::vector<DelimitedRecord>, JobsFileError> ParseDelimited(const QByteArray& text,
                                                                         char separator) {
    std::vector<DelimitedRecord> records;
    DelimitedRecord record{1, {}};
    QByteArray field;
    bool inRecord = false;    // something of this record was read
    bool fieldBegun = false;  // something of this field was read
    int line = 1;
    // A "\r" counts as a line end only before "\n"; alone it is an ordinary character. The end of
    // the text counts too.
    auto lineEndAt = [&](qsizetype at) {
        return at >= text.size() || text[at] == '\n' ||
               (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n');
    };
    auto endField = [&] {
        record.fields << QString::fromUtf8(field);
        field.clear();
        fieldBegun = false;
    };
    // Skips the UTF-8 byte order mark, which would otherwise become part of the first column's
    // name.
    qsizetype i = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // The pass with i equal to the size closes a last record that has no line end after it.
    while (i <= text.size()) {
        if (lineEndAt(i)) {
            // A blank line gives no record but is still counted, so line numbers in messages match
            // the file. The line "a;" gives two fields, "a" and an empty one.
            if (inRecord) {
                endField();
                records.push_back(std::move(record));
            }
            if (i >= text.size()) break;
            i += text[i] == '\r' ? 2 : 1;
            ++line;
            // The record keeps the line it starts on, even when a quoted field carries it over
            // several lines.
            record = DelimitedRecord{line, {}};
            inRecord = false;
            continue;
        }
        const char c = text[i];
        inRecord = true;
        if (c == separator) {
            endField();
            ++i;
        } else if (c == '"' && !fieldBegun) {
            // Kept apart from the running line number, which may have moved far on by the time the
            // missing quote is noticed at the end of the text.
            const int openedAt = line;
            fieldBegun = true;
            for (++i;; ++i) {
                if (i >= text.size())
                    return JobsFileError{
                        QStringLiteral("Строка %1: кавычка не закрыта.").arg(openedAt)};
                if (text[i] == '"') {
                    // A doubled quote stands for one: "a ""b""" in quotes reads as a "b". This
                    // step and the loop's own pass over both characters.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (text[i] == '\n') ++line;
                field += text[i];
            }
            // The line end is tested first because it covers the end of the text, where text[i]
            // must not be read.
            if (!lineEndAt(i) && text[i] != separator)
                return JobsFileError{QStringLiteral("Строка %1: после закрывающей кавычки нужен "
                                                    "«%2» или конец строки.")
                                         .arg(line)
                                         .arg(QChar(separator))};
        } else {
            // A quote that comes after other text in the field lands here as an ordinary
            // character, so 5"x stays as written.
            field += c;
            fieldBegun = true;
            ++i;
        }
    }
    return records;
}

// A file with a header and no rows gives an empty list, not an error.
std::variant<std::vector<Job>, JobsFileError> ReadJobs(const QByteArray& text,
                                                       const QString& folder) {
    auto parsed = ParseDelimited(text, ';');
    if (auto* error = std::get_if<JobsFileError>(&parsed)) return *error;
    const auto& records = std::get<std::vector<DelimitedRecord>>(parsed);
    if (records.empty()) return JobsFileError{QStringLiteral("В файле заданий нет заголовка.")};

    QStringList known;
    for (const QString& option : NotebookValueOptions())
        known << columnOf(option);
    QStringList columns;
    for (const QString& cell : records.front().fields) {
        // Header names are matched without case or outer spaces; the cells of the rows below are
        // taken exactly as they stand.
        const QString column = cell.trimmed().toLower();
        if (!known.contains(column))
            return JobsFileError{QStringLiteral("Неизвестный столбец %1 в заголовке файла "
                                                "заданий; известны: %2.")
                                     .arg(quoted(cell), known.join(", "))};
        if (columns.contains(column))
            return JobsFileError{
                QStringLiteral("Столбец %1 дважды в заголовке файла заданий.").arg(quoted(cell))};
        columns << column;
    }
    for (const QString& column : RequiredColumns) {
        if (!columns.contains(column))
            return JobsFileError{
                QStringLiteral("В заголовке файла заданий нет столбца %1.").arg(quoted(column))};
    }

    const QDir base(folder);
    std::vector<Job> jobs;
    QHash<QString, int> outLines;
    for (size_t r = 1; r < records.size(); ++r) {
        const DelimitedRecord& record = records[r];
        if (record.fields.size() != columns.size())
            return JobsFileError{QStringLiteral("Строка %1: %2 полей, а в заголовке %3.")
                                     .arg(record.line)
                                     .arg(record.fields.size())
                                     .arg(columns.size())};
        Job job;
        job.row = int(r);
        job.line = record.line;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            QString value = record.fields[c];
            // An empty cell is the same as an option not given, so a row can leave from and to
            // empty and use month.
            if (value.isEmpty()) continue;
            const QString option = QString(columns[c]).replace(u'_', u'-');
            // Relative paths start from the folder, absolute ones keep their place. Cleaning makes
            // "a/../x.ods" and "x.ods" the same text, which the comparison of output paths below
            // relies on.
            if (option == bo::Goods || option == bo::Out)
                value = QDir::cleanPath(base.absoluteFilePath(value));
            if (option == bo::Out) {
                // The text as typed is kept for messages, the resolved path for saving and
                // comparing. outFiles holds this one path until SetOutFiles works out the real
                // files.
                job.out = record.fields[c];
                job.outPath = value;
                job.outFiles = QStringList{value};
                if (const auto seen = outLines.constFind(value); seen != outLines.constEnd())
                    return JobsFileError{
                        QStringLiteral("Задания в строках %1 и %2 сохраняют в один файл %3.")
                            .arg(*seen)
                            .arg(record.line)
                            .arg(quoted(record.fields[c]))};
                outLines.insert(value, record.line);
            }
            // Name and value form one argument, so a value that starts with "-" is not taken for
            // another option.
            job.options << QStringLiteral("--%1=%2").arg(option, value);
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}

// Catches clashes that ReadJobs cannot see from the out column alone: a .csv over several months
// is saved as one file per month, and such a name may be another job's file.
std::optional<JobsFileError> SetOutFiles(std::vector<Job>& jobs, const FormatSettings& settings,
                                         TDateTime today) {
    QHash<QString, int> outLines;
    for (Job& job : jobs) {
        QCommandLineParser parser;
        AddBatchOptions(parser);
        // The first element stands for the program's name, which parse skips. A job whose options
        // do not parse or make no request keeps the path set by ReadJobs and is still compared.
        if (parser.parse(QStringList{QStringLiteral("tetrad")} + job.options)) {
            const auto request = ReadNotebookRequest(parser, settings, today);
            if (const auto* notebook = std::get_if<NotebookRequest>(&request))
                job.outFiles = NotebookOutFiles(*notebook);
        }
        for (const QString& file : job.outFiles) {
            if (const auto seen = outLines.constFind(file); seen != outLines.constEnd())
                return JobsFileError{
                    QStringLiteral("Задания в строках %1 и %2 сохраняют в один файл %3.")
                        .arg(*seen)
                        .arg(job.line)
                        .arg(quoted(QFileInfo(file).fileName()))};
            outLines.insert(file, job.line);
        }
    }
    return std::nullopt;
}

// All inputs are collected before an output is compared, so a job that would overwrite the goods
// of a later row is found too. FileIdentity makes this hold for links and other names of one file.
std::optional<JobsFileError> OutputOverInput(const std::vector<Job>& jobs, const QString& path) {
    QSet<QString> inputs{FileIdentity(path)};
    for (const Job& job : jobs)
        inputs.insert(FileIdentity(optionValue(job, bo::Goods)));
    for (const Job& job : jobs) {
        if (inputs.contains(FileIdentity(optionValue(job, bo::Out))))
            return JobsFileError{
                QStringLiteral("Строка %1: %2").arg(job.line).arg(OutOverInput(job.out).message)};
    }
    return std::nullopt;
}

// Rows are dealt out in turn: of seven rows, part 2 of 3 keeps rows 2 and 5, as (2 − 1) mod 3 and
// (5 − 1) mod 3 are both 1. Each row falls to exactly one part, so runs of all the parts together
// cover the file. The order of the remaining jobs is kept.
std::vector<Job> ShardJobs(std::vector<Job> jobs, Shard shard) {
    std::erase_if(
        jobs, [shard](const Job& job) { return (job.row - 1) % shard.count != shard.part - 1; });
    return jobs;
}
