#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// What the jobs runner and its worker processes say to each other, one line of compact JSON
// each way per job: the job's options to the worker, the job's outcome back.

struct JobOutcome {
    int status = 0;
    QString savedLine;     // the output line of a saved notebook
    QStringList messages;  // what the window would have shown, in order
    QStringList written;   // the full paths of the files saved and not yet synced
};

QByteArray EncodeJobOptions(const QStringList& options);
std::optional<QStringList> DecodeJobOptions(const QByteArray& line);

QByteArray EncodeJobOutcome(const JobOutcome& outcome);
std::optional<JobOutcome> DecodeJobOutcome(const QByteArray& line);
