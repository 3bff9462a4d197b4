#pragma once

#include <QJsonObject>
#include <QProcess>
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

// A CUPS scheduler of the test's own and one queue on the virtual PDF printer (cups-pdf), which
// writes the PDF of each job into out(). The scheduler listens on a socket in a temporary
// folder and keeps its configuration, spool, logs and state there, so runs in parallel do not
// meet; the test process's CUPS_SERVER names it while it runs. The one file written outside is
// the queue's cups-pdf configuration under /etc/cups, put back as it was when the printer is
// destroyed, which also stops the scheduler.
class CupsPrinter {
public:
    CupsPrinter();
    ~CupsPrinter();
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;

    // Why there is no printer (CUPS or cups-pdf not installed, not root, the scheduler did not
    // start), or an empty text when it runs.
    const std::string& missing() const { return missing_; }
    const std::string& queue() const { return queue_; }
    std::filesystem::path out() const { return dir_.file("out"); }
    // The attributes of the queue's jobs as CUPS holds them, once none is pending or printing
    // (waiting at most a minute), as pycups gives them: {"jobs": [{"id", "state", "copies",
    // "name"}]}, state 9 for a job completed.
    QJsonObject finishedJobs() const;

private:
    std::string start();
    std::string lpadmin(const QStringList& arguments) const;

    TempDir dir_;
    std::string queue_;
    std::filesystem::path pdfConfig_;
    std::optional<std::string> pdfConfigWas_;
    QByteArray serverWas_;
    bool hadServer_ = false;
    QProcess cupsd_;
    std::string missing_;
};
