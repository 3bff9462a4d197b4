/*
 * Starts a private CUPS scheduler under a temporary folder, adds one cups-pdf queue to it and puts
 * the machine back afterwards. The constructor keeps what start() returns: an empty text means the
 * printer runs, any other text is the reason it does not. start() goes from files to environment
 * to scheduler to queue, since lpadmin needs a scheduler that already listens. lpadmin and the
 * Python reader behind finishedJobs() are child processes and find that scheduler through the
 * CUPS_SERVER they inherit.
 */
#include "tests/support/CupsPrinter.h"

#include <QJsonDocument>
#include <QThread>
#include <chrono>
#include <fstream>

#include <unistd.h>

#include "tests/support/OutsideTools.h"

namespace {

const char* const Cupsd = "/usr/sbin/cupsd";
const char* const PdfBackend = "/usr/lib/cups/backend/cups-pdf";
const char* const PdfDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

// The process id keeps the queue name, and with it the cups-pdf configuration file, distinct
// between test processes running at the same time.
CupsPrinter::CupsPrinter() : queue_("tetrad-test-" + std::to_string(getpid())) {
    missing_ = start();
}

// The scheduler's folders are the test's own; its filters run as the user lp, who must reach
// the spool inside them.
std::string CupsPrinter::start() {
    // These two checks come before anything is written, so a machine without the tools or a user
    // other than root is left untouched.
    if (!std::filesystem::exists(Cupsd) || !std::filesystem::exists(PdfBackend) ||
        !std::filesystem::exists(PdfDriver))
        return "CUPS or cups-pdf is not installed (scripts/setup installs them)";
    if (geteuid() != 0) return "cups-pdf and the scheduler's configuration need root";
    const std::filesystem::path root = dir_.path();
    std::filesystem::permissions(root, std::filesystem::perms(0755));
    for (const char* folder : {"conf", "spool", "cache", "state", "log", "cups-pdf"})
        std::filesystem::create_directory(root / folder);
    for (const char* folder : {"tmp", "out"}) {
        std::filesystem::create_directory(root / folder);
        // The mode is set separately because the umask cuts down what create_directory gives.
        // Filters running as lp must be able to create files here; the sticky bit keeps users from
        // removing each other's.
        std::filesystem::permissions(root / folder, std::filesystem::perms(01777));
    }
    const std::string socket = (root / "cups.sock").string();
    WriteText(root / "conf/cupsd.conf", "Listen " + socket +
                                            "\nBrowsing No\nWebInterface No\nLogLevel info\n"
                                            "DefaultAuthType None\n<Location />\n  Order "
                                            "allow,deny\n  Allow all\n</Location>\n");
    WriteText(root / "conf/cups-files.conf",
              "ServerRoot " + (root / "conf").string() + "\nRequestRoot " +
                  (root / "spool").string() + "\nCacheDir " + (root / "cache").string() +
                  "\nStateDir " + (root / "state").string() + "\nTempDir " +
                  (root / "tmp").string() + "\nErrorLog " + (root / "log/error_log").string() +
                  "\nAccessLog " + (root / "log/access_log").string() + "\nPageLog " +
                  (root / "log/page_log").string() + "\nSystemGroup root\nUser lp\nGroup lp\n");
    // cups-pdf reads the configuration named after the queue's device, cups-pdf:/QUEUE.
    pdfConfig_ = "/etc/cups/cups-pdf-" + queue_ + ".conf";
    // Read before the file is overwritten. No value means there was no such file, and the
    // destructor then removes it instead of rewriting it.
    if (std::filesystem::exists(pdfConfig_)) pdfConfigWas_ = ReadFileBytes(pdfConfig_);
    WriteText(pdfConfig_, "Out " + out().string() + "\nSpool " + (root / "cups-pdf").string() +
                              "\nLabel 0\nLog " + (root / "log").string() + "\n");

    // Kept apart from the value, because qgetenv gives an empty array both for an unset variable
    // and for an empty one.
    hadServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
    serverWas_ = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QByteArray::fromStdString(socket));
    cupsd_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With -f cupsd stays in the foreground, so the process QProcess holds is the scheduler itself
    // and the destructor can stop it.
    cupsd_.start(Cupsd, {"-f", "-c", QString::fromStdString((root / "conf/cupsd.conf").string()),
                         "-s", QString::fromStdString((root / "conf/cups-files.conf").string())});
    if (!cupsd_.waitForStarted()) return "cupsd did not start";
    // A started process does not listen yet; the socket's appearance is the sign that lpadmin can
    // connect.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(socket)) {
        if (std::chrono::steady_clock::now() > deadline || cupsd_.state() != QProcess::Running)
            return "cupsd did not listen on " + socket;
        QThread::msleep(50);
    }
    // The PDF that Qt sends goes to cups-pdf as PostScript that poppler makes of it.
    return lpadmin({"-p", QString::fromStdString(queue_), "-E", "-v",
                    QString::fromStdString("cups-pdf:/" + queue_), "-P", PdfDriver, "-o",
                    "pdftops-renderer-default=pdftops"});
}

// Follows the convention of start(): empty for success, otherwise the reason. A timeout of 60
// seconds and a program that cannot start count as failures too.
std::string CupsPrinter::lpadmin(const QStringList& arguments) const {
    QProcess process;
    process.start("lpadmin", arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return "lpadmin failed: " + process.readAllStandardError().toStdString();
    return {};
}

CupsPrinter::~CupsPrinter() {
    if (cupsd_.state() != QProcess::NotRunning) {
        // A polite request first, then a kill after 20 seconds. Both paths wait, so the scheduler
        // has ended before its configuration and folders go.
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(20000)) {
            cupsd_.kill();
            cupsd_.waitForFinished();
        }
    }
    // Empty when start() returned before choosing the path; there is then nothing to put back.
    if (!pdfConfig_.empty()) {
        std::error_code ignored;
        if (pdfConfigWas_) {
            WriteText(pdfConfig_, *pdfConfigWas_);
        } else {
            std::filesystem::remove(pdfConfig_, ignored);
        }
    }
    if (hadServer_) {
        qputenv("CUPS_SERVER", serverWas_);
    } else {
        qunsetenv("CUPS_SERVER");
    }
}

// When the script fails, RunTool records the test failure, and output that is not JSON gives an
// empty object here.
QJsonObject CupsPrinter::finishedJobs() const {
    const std::string out =
        RunTool(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(TETRAD_SOURCE_DIR "/tests/support/cups_jobs.py"),
                 QString::fromStdString(queue_)});
    return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
}
