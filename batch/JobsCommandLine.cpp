/*
 * Turns the parsed options of a jobs run into a JobsRun, or into the message for the first value
 * that does not fit. The options are checked one after another, and one that is absent leaves the
 * field's default, except for the worker count, which is then taken from the processors. The jobs
 * file itself is not opened here.
 */
#include "batch/JobsCommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include "batch/BatchOptions.h"
#include "batch/Processors.h"

namespace bo = batch_option;

namespace {

// A whole number of ASCII digits that fits an int, or none.
std::optional<int> wholeNumber(const QString& text) {
    // toInt alone would also take "+4" or " 4", which the pattern refuses; its ok flag in turn
    // refuses digits too large for an int, such as 99999999999.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!digits.match(text).hasMatch() || !ok) return std::nullopt;
    return value;
}

// "2/4" gives part 2 of 4; "0/4", "5/4" and "1/2/3" give none, the last because "2/3" is not a
// number. As 1 ≤ part ≤ count, count is at least 1, which ShardJobs needs for its remainder.
std::optional<Shard> shardOf(const QString& text) {
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0) return std::nullopt;
    const std::optional<int> part = wholeNumber(text.left(slash));
    const std::optional<int> count = wholeNumber(text.mid(slash + 1));
    if (!part || !count || *part < 1 || *part > *count) return std::nullopt;
    return Shard{*part, *count};
}

}  // namespace

std::variant<JobsRun, CommandLineError> ReadJobsRun(const QCommandLineParser& parser) {
    JobsRun run;
    run.jobsFile = parser.value(bo::Jobs);
    if (parser.isSet(bo::Shard)) {
        const QString text = parser.value(bo::Shard);
        const std::optional<Shard> shard = shardOf(text);
        if (!shard)
            return CommandLineError{
                QStringLiteral("Неверное значение --shard «%1»: нужно K/N, где 1 ≤ K ≤ N.")
                    .arg(text)};
        run.shard = *shard;
    }
    if (parser.isSet(bo::BaseDir)) {
        const QString folder = parser.value(bo::BaseDir);
        if (!QFileInfo(folder).isDir())
            return CommandLineError{QStringLiteral("Папка «%1» не существует.").arg(folder)};
        // Made absolute here, so the folder no longer depends on the current directory.
        run.baseDir = QFileInfo(folder).absoluteFilePath();
    }
    run.skipExisting = parser.isSet(bo::SkipExisting);
    if (parser.isSet(bo::Progress)) {
        const QString text = parser.value(bo::Progress);
        if (text != QStringLiteral("json"))
            return CommandLineError{
                QStringLiteral("Неверное значение --progress «%1»: допустимо только json.")
                    .arg(text)};
        run.jsonProgress = true;
    }
    if (parser.isSet(bo::Workers)) {
        const QString text = parser.value(bo::Workers);
        const std::optional<int> workers = wholeNumber(text);
        if (!workers || *workers < 1)
            return CommandLineError{
                QStringLiteral("Неверное значение --workers «%1»: нужно целое число не меньше 1.")
                    .arg(text)};
        run.workers = *workers;
    } else {
        run.workers = UsableProcessors();
    }
    return run;
}
