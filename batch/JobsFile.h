#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

// A jobs file of the batch mode: UTF-8 text, ";" separated with RFC 4180 quotes, a header row
// naming its columns, then one notebook per row. The columns are the notebook options' names
// with "_" for "-": goods, from, to, sum, share and out required; seed, start_row, price_column,
// driver, name_field, price_field, table, month and year optional, in any order.

struct Job {
    int row = 0;           // the row's number, from 1 after the header
    int line = 0;          // the row's first line in the file, for messages
    QString out;           // the row's out cell as written
    QString outPath;       // the out file's full path
    QStringList outFiles;  // the files it saves (SetOutFiles); its out file until then
    QStringList options;   // the row as the program's options, one "--name=value" per filled cell
};

struct JobsFileError {
    QString message;
};

// The records of delimited text: fields split at `separator` and records at line ends (LF or
// CR LF), a field in double quotes keeping separators, line ends and doubled quotes as one
// quote. A UTF-8 byte order mark at the start is skipped; empty lines are skipped. Each record
// comes with its first line's number.
struct DelimitedRecord {
    int line = 0;
    QStringList fields;
};
std::variant<std::vector<DelimitedRecord>, JobsFileError> ParseDelimited(const QByteArray& text,
                                                                         char separator);

// The jobs of a jobs file's text. Relative goods and out paths are taken as relative to
// `folder`, by default the jobs file's. A missing required column, an unknown or repeated column, a
// row of another length than the header, or two jobs with the same out file refuse the whole file.
std::variant<std::vector<Job>, JobsFileError> ReadJobs(const QByteArray& text,
                                                       const QString& folder);

// Gives each job the files it saves, NotebookOutFiles of its row read in `settings` with the
// date `today` (its out file alone for a row that names no notebook, which its worker refuses),
// and refuses the jobs when two of them save one file.
std::optional<JobsFileError> SetOutFiles(std::vector<Job>& jobs, const FormatSettings& settings,
                                         TDateTime today);

// The refusal of jobs one of which would save over an input of the run: the jobs file `path`
// itself or any job's goods file, the same file however it is named (FileIdentity).
std::optional<JobsFileError> OutputOverInput(const std::vector<Job>& jobs, const QString& path);

// One of `count` parts of a jobs file, from 1 to `count`.
struct Shard {
    int part = 1;
    int count = 1;
};

// The jobs of the shard: those whose row r has (r − 1) mod count = part − 1, in their order.
std::vector<Job> ShardJobs(std::vector<Job> jobs, Shard shard);
