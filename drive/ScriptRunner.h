#pragma once

#include <QObject>
#include <QPointer>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "drive/DriveInteraction.h"
#include "platform/widgets/ScriptedPrinting.h"

class QWidget;
class TRNF;

namespace spreadsheet {
class SheetWindow;
}

// Runs a script of user commands on the real main window, one command per line, and prints
// what the program shows. Commands run one at a time from the event loop. A command that opens
// a modal dialog (the period dialog) does not return until the dialog closes: the commands after
// it run inside the dialog's event loop and address its controls, until one of them closes it
// and the command that opened it has finished.
class ScriptRunner : public QObject {
    Q_OBJECT

public:
    ScriptRunner(std::istream& script, std::ostream& out, std::ostream& err);
    ~ScriptRunner() override;

    // Starts the script at the next turn of the event loop. When the script ends, the event
    // loop is left with exit code 0; on a command it cannot run, with 2 and a one-line reason.
    void Begin();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void schedule();
    void runNext();
    // A command may run when none is running, or when the one running waits in a modal dialog
    // that it opened.
    bool mayRun() const;
    void finish(int exitCode);
    void print(const std::string& line);

    void execute(const std::string& line);
    void today(const std::string& dayText);
    void cwd(const std::string& path);
    void locale(const std::string& name);
    void seed(const std::string& number);
    void start();
    void show(const std::string& what);
    void set(const std::string& arguments);
    void check(const std::string& arguments);
    void choose(const std::string& arguments);
    void click(const std::string& name);
    void key(const std::string& arguments);
    void pick(const std::string& arguments);
    void drop(const std::string& path);
    void snapshot(const std::string& arguments);
    void wait(const std::string& milliseconds);
    void resize(const std::string& arguments);
    void file(const std::string& arguments);
    void menu(const std::string& text);
    void type(const std::string& text);
    void select(const std::string& range);
    void clipboard();
    void paste(const std::string& text);
    // The spreadsheet window activated or shown last; a script error when none is shown.
    spreadsheet::SheetWindow& shownWorkbook(const std::string& command) const;

    // The control of that name: the open modal dialog's first, then the main window's, then
    // the spreadsheet window's.
    QObject& control(const std::string& name) const;
    // False where a person could not reach the control: a window that is hidden or blocked by a
    // modal dialog.
    bool reachable(const QObject& control) const;
    TRNF& window() const;
    // The spreadsheet window activated or shown last, if one is still shown.
    QWidget* workbookWindow() const;
    // Where the keys of `key NAME` go: a control, the spreadsheet window's focused control, or
    // the help window.
    QWidget& keyTarget(const std::string& name) const;

    std::istream& script_;
    std::ostream& out_;
    std::ostream& err_;
    DriveInteraction interaction_;
    ScriptedPrinting printing_;
    std::unique_ptr<TRNF> window_;
    // For each command running, the modal dialog that was open when it began.
    std::vector<QPointer<QWidget>> running_;
    QPointer<QWidget> lastWorkbook_;
    int lineNumber_ = 0;
    bool scheduled_ = false;
    bool finished_ = false;
};
