/*
 * Turns job options and job outcomes into single lines of compact JSON and back. JSON escapes line
 * ends inside strings, so the one added at the end is the only one in a line and a reader can
 * split the stream there. Text that is not the expected array or object decodes to nothing.
 */
#include "batch/JobsProtocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QByteArray EncodeJobOptions(const QStringList& options) {
    return QJsonDocument(QJsonArray::fromStringList(options)).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<QStringList> DecodeJobOptions(const QByteArray& line) {
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isArray()) return std::nullopt;
    QStringList options;
    for (const QJsonValue& option : document.array())
        options << option.toString();
    return options;
}

QByteArray EncodeJobOutcome(const JobOutcome& outcome) {
    const QJsonObject object{{"status", outcome.status},
                             {"saved", outcome.savedLine},
                             {"messages", QJsonArray::fromStringList(outcome.messages)},
                             {"written", QJsonArray::fromStringList(outcome.written)}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<JobOutcome> DecodeJobOutcome(const QByteArray& line) {
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();
    JobOutcome outcome;
    // A missing or non-numeric status becomes −1, which is not the status of a done job, so the
    // runner counts such an answer as a failure.
    outcome.status = object["status"].toInt(-1);
    outcome.savedLine = object["saved"].toString();
    for (const QJsonValue& message : object["messages"].toArray())
        outcome.messages << message.toString();
    for (const QJsonValue& file : object["written"].toArray())
        outcome.written << file.toString();
    return outcome;
}
