/*
 * Plays a text script against the real Qt program: each line splits into a command word and
 * arguments, and its handler finds a window or control, then sends it user input or prints its
 * state. Zero-delay timers drive the flow, since runNext executes one line and schedules the next.
 * A handler that opens a modal dialog stays on the call stack while eventFilter schedules further
 * lines inside the dialog's event loop, and running_ decides whether such a nested turn may go on.
 * A ScriptError ends the script with exit code 2, but input to a control the user could not reach
 * is silently dropped.
 */
#include "drive/ScriptRunner.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "app/CurrentDirectory.h"
#include "app/DorudoZivForm.h"
#include "app/ProgramEntry.h"
#include "app/StatusLine.h"
#include "drive/ControlDescription.h"
#include "drive/PrintOptions.h"
#include "drive/UserActions.h"
#include "goods/Goods.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Escape.h"
#include "platform/FormatSettings.h"
#include "platform/ProcessLocale.h"
#include "platform/Random.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/RadioGroup.h"
#include "spreadsheet/model/Cell.h"
#include "spreadsheet/objects/Describe.h"
#include "spreadsheet/window/SheetGrid.h"
#include "spreadsheet/window/SheetWindow.h"

namespace {

// A command the driver cannot run: the script is wrong.
class ScriptError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The first word of a text and the rest after the one blank that ends it.
std::pair<std::string, std::string> SplitWord(const std::string& text) {
    // Only the first blank separates, so later ones stay in the rest: "set Name a b" gives "set"
    // and "Name a b", and a second split gives "Name" and "a b". A text without a blank has an
    // empty rest.
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos) return {text, ""};
    return {text.substr(0, blank), text.substr(blank + 1)};
}

// An empty line counts as blank too, which lets runNext call line.front() right after this test.
// The unsigned char keeps UTF-8 bytes above 127 from comparing as negative and passing for blanks.
bool IsBlank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return c <= ' '; });
}

// Impossible days fail like malformed ones: 2023-02-30 gives an invalid QDate and so a script
// error. The command name serves only the message.
QDate ParseDay(const std::string& command, const std::string& text) {
    const QDate day = QDate::fromString(QString::fromStdString(text), "yyyy-MM-dd");
    if (!day.isValid()) throw ScriptError(command + ": not a date YYYY-MM-DD: " + text);
    return day;
}

// Without a precision to_chars writes the shortest digits that read back as the same double, with
// a point in every locale: 12.5 prints as "12.5". It adds no terminating zero, so the string is
// built from the end pointer.
std::string PriceText(double price) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, price);
    return std::string(buffer, result.ptr);
}

std::string DateLine(const char* name, TDateTime value) {
    // Fixed notation of the largest double needs 309 digits before the point, plus a sign, the
    // point and 9 decimals, so 400 characters hold any finite value.
    char number[400];
    const auto written =
        std::to_chars(number, number + sizeof number, value, std::chars_format::fixed, 9);
    // The number shows the exact value, while the date text follows the format settings in force,
    // which the locale command changes.
    return std::string(name) + ' ' + std::string(number, written.ptr) + ' ' +
           EscapeLine(DateToStr(value, UserFormatSettings()));
}

// A key sequence as Qt writes it ("Ctrl+End", "F1", "Escape"), where "Enter" is the main Enter
// key and "KeypadEnter" the keypad's.
QKeySequence ParseKeys(const std::string& text) {
    // Each comma-separated combination is rewritten on its own, so "Ctrl+Enter, F2" becomes
    // "Ctrl+Return, F2" before Qt parses it.
    QStringList combinations = QString::fromStdString(text).split(u',');
    for (QString& combination : combinations) {
        combination = combination.trimmed();
        // This test must come before the one for "Enter", because "KeypadEnter" ends in "Enter" as
        // well.
        if (combination.endsWith(u"KeypadEnter")) {
            combination.chop(QStringLiteral("KeypadEnter").size());
            combination += u"Num+Enter";
        } else if (combination.endsWith(u"Enter")) {
            combination.chop(QStringLiteral("Enter").size());
            combination += u"Return";
        }
    }
    const QKeySequence keys = QKeySequence::fromString(combinations.join(u", "));
    // Qt reports a combination it cannot read as Key_unknown instead of failing, so every key of
    // the sequence is looked at; one bad part rejects the whole text.
    bool known = !keys.isEmpty() && !text.empty();
    for (int i = 0; i < keys.count(); ++i)
        known = known && keys[i].key() != Qt::Key_unknown;
    if (!known) throw ScriptError("key: not a key sequence: " + text);
    return keys;
}

// A whole number from 0 written in decimal digits, the whole of `text`.
int ParseCount(const std::string& command, const std::string& text, const char* what) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a minus sign but no plus or leading blank, hence the test for negative
    // values. "10px" fails because parsing stops before the end, and "99999999999" because it does
    // not fit an int.
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || value < 0)
        throw ScriptError(command + ": not " + what + ": " + text);
    return value;
}

// A command whose arguments were taken, unless it tells what is wrong with them.
void Taken(const std::string& wrong) {
    // Turns the error texts that the print option functions return into the exception that runNext
    // reports with the line number.
    if (!wrong.empty()) throw ScriptError(wrong);
}

// Casts a control that was found by name to the type a command needs. `kind` completes the
// message, as in "check: Edit1 is not a check box".
template <class Control>
Control& ControlOfKind(QObject& object, const std::string& command, const std::string& name,
                       const char* kind) {
    auto* control = qobject_cast<Control*>(&object);
    if (!control) throw ScriptError(command + ": " + name + " is not " + kind);
    return *control;
}

}  // namespace

// printing_ is built on interaction_, which must therefore be declared before it in the class.
// Both report through print, so their lines stop with the script's own once it has finished.
ScriptRunner::ScriptRunner(std::istream& script, std::ostream& out, std::ostream& err)
    : script_(script),
      out_(out),
      err_(err),
      interaction_([this](const std::string& line) { print(line); }),
      printing_(interaction_, [this](const std::string& line) { print(line); }) {
    SetInteraction(&interaction_);
    SetPrinting(&printing_);
    // "Выход" closes the main window, but the script may go on: only its end ends the driver.
    QApplication::setQuitOnLastWindowClosed(false);
    // A filter on the application object sees the events of all widgets, which is how dialogs and
    // spreadsheet windows are noticed without the program announcing them.
    qApp->installEventFilter(this);
}

ScriptRunner::~ScriptRunner() {
    // The filter goes first, so that closing the window schedules no more commands. The window is
    // destroyed while the interaction and printing objects are still installed, and these are
    // unregistered before the members behind the pointers die.
    qApp->removeEventFilter(this);
    window_.reset();
    SetPrinting(nullptr);
    SetInteraction(nullptr);
    // The overrides set by today, cwd and seed are withdrawn as well, so that the clock function
    // and the other values do not outlast the runner.
    SetClockForTesting(nullptr);
    SetCurrentDirectoryForTesting(std::nullopt);
    SetRandomSeedOverride(std::nullopt);
}

// Only queues the first turn: no command runs until the caller enters the event loop.
void ScriptRunner::Begin() {
    schedule();
}

// Observes and never consumes: it returns false in every case, so each event still reaches its
// widget.
bool ScriptRunner::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) &&
        qobject_cast<spreadsheet::SheetWindow*>(watched)) {
        // Kept in a QPointer, which turns null by itself when the window is destroyed.
        lastWorkbook_ = static_cast<QWidget*>(watched);
    }
    // A modal dialog coming up: the next command may run inside its event loop.
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isModal()) {
        // The command that opened the dialog cannot reach the schedule() at the end of its runNext
        // before the dialog closes. Without this call no further line would run, and so none could
        // close the dialog.
        schedule();
    }
    return false;
}

void ScriptRunner::schedule() {
    // At most one turn is pending at a time, however many events ask for one.
    if (scheduled_ || finished_) return;
    scheduled_ = true;
    // With `this` as the context, a pending turn is dropped if the runner is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the command runs, not after, because a dialog opened by that command must
        // be able to schedule the next turn while runNext is still on the stack.
        scheduled_ = false;
        runNext();
    });
}

// Example: a click on the main window records null and opens dialog D; D differs from null, so the
// next line runs. A wait inside D records D, and a turn during it sees D again and is refused. A
// refused turn is not lost, because the running command schedules another when it returns.
bool ScriptRunner::mayRun() const {
    if (finished_) return false;
    if (running_.empty()) return true;
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != running_.back();
}

// Reads and executes one script line. It can be entered again from within execute, when the
// command's dialog or wait spins an event loop; mayRun decides whether that inner call goes on.
void ScriptRunner::runNext() {
    if (!mayRun()) return;
    std::string line;
    do {
        if (!std::getline(script_, line)) {
            // The end of the script ends the event loop even if a dialog is still open.
            finish(0);
            return;
        }
        // Blank and comment lines are counted too, so the number in an error message matches the
        // script as an editor shows it.
        ++lineNumber_;
        // Scripts with CR LF line ends leave a carriage return here, which would otherwise become
        // part of the last argument.
        if (!line.empty() && line.back() == '\r') line.pop_back();
    } while (IsBlank(line) || line.front() == '#');

    // Must be recorded before execute, as mayRun compares a later dialog with it. Nested turns
    // push and pop within this call, so the pop below removes this command's own entry.
    running_.emplace_back(QApplication::activeModalWidget());
    try {
        execute(line);
    } catch (const ScriptError& error) {
        // Only ScriptError is caught, so other exceptions pass through.
        err_ << "tetrad-drive: line " << lineNumber_ << ": " << error.what() << std::endl;
        finish(2);
    }
    running_.pop_back();
    // Does nothing after finish, which is how the chain of turns ends.
    schedule();
}

void ScriptRunner::finish(int exitCode) {
    // Set before the exit request, so that windows closing on the way out neither print nor start
    // another command.
    finished_ = true;
    QCoreApplication::exit(exitCode);
}

void ScriptRunner::print(const std::string& line) {
    // Once the script has ended nothing more is the script's to see.
    if (finished_) return;
    // endl flushes each line, so a program reading the output sees it as soon as it is printed.
    out_ << line << std::endl;
}

void ScriptRunner::execute(const std::string& line) {
    // Words must match exactly, and a line starting with a blank has an empty command word, which
    // is unknown. start and clipboard ignore whatever follows them.
    const auto [command, rest] = SplitWord(line);
    if (command == "today") {
        today(rest);
    } else if (command == "cwd") {
        cwd(rest);
    } else if (command == "locale") {
        locale(rest);
    } else if (command == "start") {
        start();
    } else if (command == "seed") {
        seed(rest);
    } else if (command == "file") {
        file(rest);
    } else if (command == "printer") {
        Taken(QueuePrinter(printing_.next(), rest));
    } else if (command == "print-option") {
        Taken(QueuePrintOption(printing_.next(), rest));
    } else if (command == "menu") {
        menu(rest);
    } else if (command == "type") {
        type(rest);
    } else if (command == "select") {
        select(rest);
    } else if (command == "clipboard") {
        clipboard();
    } else if (command == "paste") {
        paste(rest);
    } else if (command == "answer") {
        // Like file, printer and print-option, this only queues a reply, so it belongs before the
        // command that raises the question.
        interaction_.QueueAnswer(QString::fromStdString(rest));
    } else if (command == "show") {
        show(rest);
    } else if (command == "set") {
        set(rest);
    } else if (command == "check") {
        check(rest);
    } else if (command == "choose") {
        choose(rest);
    } else if (command == "click") {
        click(rest);
    } else if (command == "key") {
        key(rest);
    } else if (command == "pick") {
        pick(rest);
    } else if (command == "snapshot") {
        snapshot(rest);
    } else if (command == "drop") {
        drop(rest);
    } else if (command == "wait") {
        wait(rest);
    } else if (command == "resize") {
        resize(rest);
    } else {
        throw ScriptError("unknown command " + command);
    }
}

// The open modal dialog, or else the main window, rendered to a PNG file; with "workbook"
// before the file name, the spreadsheet window activated or shown last.
void ScriptRunner::snapshot(const std::string& arguments) {
    // "snapshot workbook" alone writes a file named workbook, while "snapshot workbook a.png"
    // renders the spreadsheet window. Otherwise the whole argument is the path, blanks included.
    auto [first, rest] = SplitWord(arguments);
    const bool workbook = first == "workbook" && !rest.empty();
    const std::string path = workbook ? rest : arguments;
    if (path.empty()) throw ScriptError("snapshot: missing file name");
    QWidget* shown = QApplication::activeModalWidget();
    if (workbook) {
        shown = &shownWorkbook("snapshot");
    } else if (!shown) {
        shown = &window();
    }
    if (!shown->grab().save(QString::fromStdString(path), "PNG"))
        throw ScriptError("snapshot: cannot write " + path);
}

// Lets the event loop run for a while, as a user pausing: on a real display the windows paint
// and the window manager acts meanwhile.
void ScriptRunner::wait(const std::string& milliseconds) {
    // Turns that come up while this inner loop spins are refused by mayRun, unless a modal dialog
    // opens meanwhile, so the next line normally waits for the pause to end.
    const int wait = ParseCount("wait", milliseconds, "a number of milliseconds");
    QEventLoop loop;
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    loop.exec();
}

// "resize WIDTH HEIGHT": the main window dragged by its corner to that size; its size limits
// hold as they do against the user's drag.
void ScriptRunner::resize(const std::string& arguments) {
    // Both numbers are checked before the window is looked up. "800 600 1" is an error, since the
    // height is then "600 1".
    const auto [widthText, heightText] = SplitWord(arguments);
    const int width = ParseCount("resize", widthText, "a width in pixels");
    const int height = ParseCount("resize", heightText, "a height in pixels");
    if (!reachable(window())) return;
    window().resize(width, height);
    // The window lays out its controls at the new size before the next command looks.
    QCoreApplication::processEvents();
}

// "file PATH", "file PATH N" (the file type N of the save dialog, from 1) or "file cancel".
void ScriptRunner::file(const std::string& arguments) {
    if (arguments.empty()) throw ScriptError("file: a path or cancel");
    if (arguments == "cancel") {
        interaction_.QueueFile(std::nullopt);
        return;
    }
    std::string path = arguments;
    int choice = 1;
    const std::size_t blank = arguments.rfind(' ');
    // A last word made only of digits is the file type: "my dir/a.xls 2" gives the path "my
    // dir/a.xls" and type 2. A path that itself ends in a blank and digits needs the type written
    // out, as in "report 12 1".
    if (blank != std::string::npos && blank + 1 < arguments.size() &&
        arguments.find_first_not_of("0123456789", blank + 1) == std::string::npos) {
        const std::string number = arguments.substr(blank + 1);
        // The length is tested first, so stoi never sees a number too large for an int.
        if (number.size() > 3 || std::stoi(number) < 1)
            throw ScriptError("file: the file type is a number from 1: " + number);
        choice = std::stoi(number);
        path = arguments.substr(0, blank);
    }
    // The script counts file types from 1 and the queue from 0, so a file without a number passes
    // 0.
    interaction_.QueueFile(QString::fromStdString(path), choice - 1);
}

// Runs the command of the spreadsheet window's menu whose text is TEXT, "&" left out and
// "..." standing for "…", as the user picks it.
void ScriptRunner::menu(const std::string& text) {
    QWidget* shown = &shownWorkbook("menu");
    // Applied to both sides of the comparison, so "Save as..." finds a caption written "Save
    // &as…". The caption is taken by value because remove and replace change it in place.
    auto plain = [](QString caption) {
        return caption.remove(u'&').replace(QStringLiteral("..."), QStringLiteral("…"));
    };
    const QString wanted = plain(QString::fromStdString(text));
    for (QAction* action : shown->findChildren<QAction*>()) {
        // Actions that open a submenu and separators are skipped. The first remaining match
        // decides, even when it is disabled: then nothing happens and no error is raised, as for a
        // user.
        if (action->menu() || action->isSeparator() || plain(action->text()) != wanted) continue;
        if (reachable(*shown) && action->isEnabled()) action->trigger();
        return;
    }
    throw ScriptError("menu: the spreadsheet window has no command " + text);
}

// Types TEXT over the current cell of the spreadsheet window and commits it with Enter.
void ScriptRunner::type(const std::string& text) {
    spreadsheet::SheetWindow& shown = shownWorkbook("type");
    if (reachable(shown)) TypeIntoCell(*shown.grid(), QString::fromStdString(text));
}

// Selects a cell or a block ("B3", "B3:E10") of the sheet shown, the first cell current.
void ScriptRunner::select(const std::string& range) {
    spreadsheet::SheetWindow& shown = shownWorkbook("select");
    const std::optional<sheet::CellRange> cells = sheet::ParseRange(range);
    if (!cells) throw ScriptError("select: not a range such as B3 or B3:E10: " + range);
    if (!reachable(shown)) return;
    // Ranges count rows and columns from 1 and the model from 0, so B3 becomes index(2, 1).
    const QAbstractItemModel& grid = *shown.grid()->model();
    SelectCells(*shown.grid(), grid.index(cells->row1 - 1, cells->col1 - 1),
                grid.index(cells->row2 - 1, cells->col2 - 1));
}

// Prints the text on the system clipboard.
void ScriptRunner::clipboard() {
    // Escaping keeps a text of several lines on one output line.
    print("clipboard: " + EscapeLine(QGuiApplication::clipboard()->text().toStdString()));
}

// Puts TEXT (\t, \n, \r and \\ standing for a tab, a line feed, a carriage return and a
// backslash) on the clipboard, as another program copying it would, and pastes it into the
// spreadsheet window with Ctrl+V.
void ScriptRunner::paste(const std::string& text) {
    // Looked up first, so that a script error leaves the clipboard untouched. When the window is
    // merely blocked by a dialog, the text is still put on the clipboard but not pasted.
    spreadsheet::SheetWindow& shown = shownWorkbook("paste");
    QGuiApplication::clipboard()->setText(QString::fromStdString(UnescapeLine(text)));
    if (reachable(shown)) PressKeys(*shown.grid(), QKeySequence(QKeySequence::Paste));
}

spreadsheet::SheetWindow& ScriptRunner::shownWorkbook(const std::string& command) const {
    // The cast holds because workbookWindow returns only widgets that passed a qobject_cast to
    // SheetWindow, either there or in eventFilter.
    auto* shown = static_cast<spreadsheet::SheetWindow*>(workbookWindow());
    if (!shown) throw ScriptError(command + ": no spreadsheet window is shown");
    return *shown;
}

void ScriptRunner::today(const std::string& dayText) {
    const QDate day = ParseDay("today", dayText);
    const TDateTime date = EncodeDate(day.year(), day.month(), day.day());
    // That day, at the real time of day.
    SetClockForTesting(
        [date] { return date + QTime::currentTime().msecsSinceStartOfDay() / MSecsPerDay; });
}

void ScriptRunner::cwd(const std::string& path) {
    if (window_) throw ScriptError("cwd must come before start");
    if (path.empty()) throw ScriptError("cwd: missing directory");
    std::error_code error;
    // A relative path starts from the process's current directory, and so from the directory of an
    // earlier cwd command if that one existed.
    const std::filesystem::path directory = std::filesystem::absolute(path, error);
    if (error) throw ScriptError("cwd: " + error.message());
    // A directory that exists becomes the process's own, so that relative paths in later
    // commands start there; one that does not is only what the program sees.
    if (std::filesystem::is_directory(directory, error)) {
        std::filesystem::current_path(directory, error);
        if (error) throw ScriptError("cwd: " + error.message());
    }
    SetCurrentDirectoryForTesting(directory.string());
}

void ScriptRunner::locale(const std::string& name) {
    if (window_) throw ScriptError("locale must come before start");
    const QLocale chosen(QString::fromStdString(name));
    // QLocale falls back to the C locale for a name it does not know. A C result is therefore an
    // error unless the script asked for it: "C.UTF-8" passes, an unknown name does not.
    const bool plain = name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
    if (chosen.language() == QLocale::C && !plain)
        throw ScriptError("locale: unknown locale " + name);
    if (!UseSessionLocale(name)) {
        throw ScriptError("locale: " + SessionLocaleName(name) +
                          " is not compiled on this machine (add it to /etc/locale.gen and run "
                          "locale-gen)");
    }
    // The default affects only QLocale objects made afterwards, one reason why this command must
    // precede start. The format settings come from the same locale, so Qt's and the program's own
    // formatting agree.
    QLocale::setDefault(chosen);
    SetUserFormatSettings(FormatSettings::FromLocale(chosen));
}

void ScriptRunner::seed(const std::string& number) {
    // Parsed as unsigned 32-bit, so a minus sign or 4294967296 is refused, while 0 is a valid
    // seed.
    std::uint32_t seed = 0;
    const char* end = number.data() + number.size();
    const auto result = std::from_chars(number.data(), end, seed);
    if (number.empty() || result.ec != std::errc() || result.ptr != end)
        throw ScriptError("seed: not a number from 0 to 4294967295: " + number);
    SetRandomSeedOverride(seed);
}

void ScriptRunner::start() {
    if (window_) throw ScriptError("start: the program has started already");
    // window_ doubles as the sign that the program has started: cwd, locale and a second start
    // refuse once it is set, and window() refuses until then.
    window_ = StartProgram();
    // The window's first turn of the event loop, where its activation comes.
    QCoreApplication::processEvents();
}

// The fixed words are tested first, so a control with one of these names cannot be shown; any
// other word is looked up as a control.
void ScriptRunner::show(const std::string& what) {
    if (what == "goods") {
        // The loop is held within the arrays, while the line below prints the count as it stands:
        // a Count of -1 prints "Count -1" and no rows.
        const int count = std::clamp(goods.Count, 0, Goods::Capacity);
        print("Count " + std::to_string(goods.Count));
        for (int i = 0; i < count; ++i) {
            print(std::to_string(i) + '\t' + EscapeLine(BytesToUtf8(goods.Names[i])) + '\t' +
                  PriceText(goods.Prices[i]));
        }
    } else if (what == "workbook") {
        for (const std::string& line : DescribeApplications())
            print(line);
    } else if (what == "status") {
        print("status text=" + EscapeLine(window().StatusL->plainText().toStdString()));
    } else if (what == "period") {
        print(DateLine("BegDate", window().BegDate));
        print(DateLine("EndDate", window().EndDate));
    } else if (what == "platform") {
        print("platform " + QGuiApplication::platformName().toStdString());
    } else {
        print(DescribeControl(what, control(what)));
    }
}

void ScriptRunner::set(const std::string& arguments) {
    const auto [name, text] = SplitWord(arguments);
    QObject& object = control(name);
    QLineEdit* edit = qobject_cast<QLineEdit*>(&object);
    // lineEdit() is null for a combo box that is not editable, which then fails the test below
    // like any other control without an edit.
    if (auto* combo = qobject_cast<QComboBox*>(&object)) edit = combo->lineEdit();
    if (!edit) throw ScriptError("set: " + name + " is not an edit or an editable combo box");
    if (reachable(object)) TypeText(*edit, QString::fromStdString(text));
}

void ScriptRunner::check(const std::string& arguments) {
    const auto [name, state] = SplitWord(arguments);
    if (state != "on" && state != "off") throw ScriptError("check: on or off, not " + state);
    QObject& object = control(name);
    auto& box = ControlOfKind<QCheckBox>(object, "check", name, "a check box");
    // A click toggles the box, so it is sent only when the state differs: "check Box on" leaves a
    // checked box alone.
    if (reachable(object) && box.isChecked() != (state == "on")) ClickButton(box);
}

void ScriptRunner::choose(const std::string& arguments) {
    const auto [name, item] = SplitWord(arguments);
    QObject& object = control(name);
    const QString text = QString::fromStdString(item);
    if (auto* combo = qobject_cast<QComboBox*>(&object)) {
        const int index = combo->findText(text, Qt::MatchExactly);
        // A missing item is a script error even when the control is out of reach; only the click
        // itself depends on reachable.
        if (index < 0) throw ScriptError("choose: " + name + " has no item " + item);
        if (reachable(object)) ChooseComboItem(*combo, index);
        return;
    }
    auto& group = ControlOfKind<RadioGroup>(object, "choose", name, "a combo box or radio group");
    const auto index = group.Items().indexOf(text);
    if (index < 0) throw ScriptError("choose: " + name + " has no item " + item);
    if (reachable(object)) ClickButton(*group.Button(int(index)));
}

void ScriptRunner::click(const std::string& name) {
    QObject& object = control(name);
    // An action is not a widget and has no area of its own, so it is clicked at its place in the
    // menu bar that is its parent. Actions with another parent are refused.
    if (auto* action = qobject_cast<QAction*>(&object)) {
        auto* bar = qobject_cast<QMenuBar*>(action->parent());
        if (!bar) throw ScriptError("click: " + name + " is not a menu bar command");
        if (reachable(object)) ClickMenuCommand(*bar, *action);
    } else if (!reachable(object)) {
        return;
    } else if (auto* status = qobject_cast<StatusLine*>(&object)) {
        // A click on the status line's link, where there is one.
        if (const std::optional<QPoint> link = status->linkPoint()) ClickWidgetAt(*status, *link);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&object)) {
        ClickButton(*button);
    } else {
        ClickWidget(static_cast<QWidget&>(object));
    }
}

void ScriptRunner::key(const std::string& arguments) {
    const auto [name, keyNames] = SplitWord(arguments);
    const QKeySequence keys = ParseKeys(keyNames);
    QWidget& target = keyTarget(name);
    if (!reachable(target)) return;
    // Keys go to the window the user works in: theirs, as a click into it would make it.
    QWidget* window = target.window();
    // Waits up to a second for activation and ignores the outcome. The wait runs the event loop,
    // but this command is still on running_, so no other line slips in unless a new dialog opens.
    if (!window->isActiveWindow()) {
        window->activateWindow();
        // A display whose window manager keeps it from becoming active still gets the keys.
        static_cast<void>(QTest::qWaitForWindowActive(window, 1000));
    }
    PressKeys(target, keys);
}

void ScriptRunner::drop(const std::string& path) {
    if (path.empty()) throw ScriptError("drop: missing file name");
    if (reachable(window())) DropFile(window(), QString::fromStdString(path));
}

void ScriptRunner::pick(const std::string& arguments) {
    const auto [name, dayText] = SplitWord(arguments);
    const QDate day = ParseDay("pick", dayText);
    QObject& object = control(name);
    auto& picker = ControlOfKind<DatePicker>(object, "pick", name, "a date picker");
    if (reachable(object)) PickDay(picker, day);
}

// The first window with a match wins, so a dialog's control hides one of the same name in the main
// window. Needs a started program even while a dialog is open, because window() throws otherwise.
QObject& ScriptRunner::control(const std::string& name) const {
    const QString objectName = QString::fromStdString(name);
    std::vector<QWidget*> windows;
    if (QWidget* modal = QApplication::activeModalWidget()) windows.push_back(modal);
    windows.push_back(&window());
    if (QWidget* workbook = workbookWindow()) windows.push_back(workbook);
    for (QWidget* root : windows) {
        // findChild searches descendants only, so the window itself is compared separately.
        if (root->objectName() == objectName) return *root;
        if (auto* found = root->findChild<QObject*>(objectName)) return *found;
    }
    throw ScriptError("unknown control " + name);
}

bool ScriptRunner::reachable(const QObject& control) const {
    const QWidget* widget = qobject_cast<const QWidget*>(&control);
    // An object that is not a widget, such as a menu action, is judged by its parent; with no
    // widget there either, it is out of reach.
    if (!widget) widget = qobject_cast<const QWidget*>(control.parent());
    if (!widget || !widget->isVisible()) return false;
    QWidget* modal = QApplication::activeModalWidget();
    // While a modal dialog is open only controls in that very window pass, so the main and
    // spreadsheet windows are both blocked.
    return !modal || widget->window() == modal;
}

QWidget* ScriptRunner::workbookWindow() const {
    // A hidden or destroyed last window falls through to the search below, which takes the last
    // visible spreadsheet window in Qt's list, or null when there is none.
    if (lastWorkbook_ && lastWorkbook_->isVisible()) return lastWorkbook_;
    QWidget* shown = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<spreadsheet::SheetWindow*>(top) && top->isVisible()) shown = top;
    }
    return shown;
}

QWidget& ScriptRunner::keyTarget(const std::string& name) const {
    // "workbook" and "help" are reserved words here and come before any control of that name. With
    // no focused widget in the spreadsheet window the keys go to its grid.
    if (name == "workbook") {
        spreadsheet::SheetWindow& shown = shownWorkbook("key");
        QWidget* focused = shown.focusWidget();
        if (focused) return *focused;
        return *shown.grid();
    }
    if (name == "help") {
        // control() does not search the help window, so it is found among the top-level windows by
        // its object name.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "HelpWindow" && top->isVisible()) return *top;
        }
        throw ScriptError("key: no help window is shown");
    }
    return ControlOfKind<QWidget>(control(name), "key", name, "a control that takes keys");
}

TRNF& ScriptRunner::window() const {
    // Every command that needs the main window comes through here, so a script without start gets
    // a message instead of a null reference.
    if (!window_) throw ScriptError("the program has not started: start comes first");
    return *window_;
}
