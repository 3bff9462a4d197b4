/*
 * Answers an automation client's requests by member name, and keeps the open workbooks, the active
 * one and the window that shows them. Books come in through adopt() and leave through
 * closeWorkbook() or closeAll(); once there is a window, open books carry an observer that asks it
 * for a refresh. Saving runs through saveTo(), which decides whether the book takes on the new
 * file name. Showing the window, and letting go of the application after its window closes, wait
 * for a later turn of the event loop.
 */
#include "spreadsheet/objects/Application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <utility>

#include "automation/Members.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Interaction.h"
#include "spreadsheet/model/Defaults.h"
#include "spreadsheet/objects/Applications.h"
#include "spreadsheet/objects/Objects.h"
#include "spreadsheet/objects/SaveFormats.h"
#include "spreadsheet/objects/WorkbookFiles.h"
#include "spreadsheet/print/PrintChoice.h"
#include "spreadsheet/print/WorkbookPainter.h"
#include "spreadsheet/xls/XlsFile.h"

namespace spreadsheet {

namespace {

enum class Member {
    Visible,
    DisplayAlerts,
    SheetsInNewWorkbook,
    DefaultFilePath,
    Workbooks,
    Worksheets,
    Quit
};

constexpr MemberTable<Member, 7> members{{
    {"Visible", Member::Visible},
    {"DisplayAlerts", Member::DisplayAlerts},
    {"SheetsInNewWorkbook", Member::SheetsInNewWorkbook},
    {"DefaultFilePath", Member::DefaultFilePath},
    {"Workbooks", Member::Workbooks},
    {"Worksheets", Member::Worksheets},
    {"Quit", Member::Quit},
}};

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text);
}

// New workbooks are numbered through the whole process, so that no two windows share a name.
int untitledBooksMade = 0;

int nextUntitledNumber() {
    return ++untitledBooksMade;
}

std::string absolutePath(const std::string& path) {
    if (path.empty()) return path;
    return QFileInfo(fromUtf8(path)).absoluteFilePath().toStdString();
}

}  // namespace

Application::Application() : sheetsInNewWorkbook_(DefaultSheetsInNewWorkbook) {}

Application::~Application() {
    // The books are shared and may outlive the application, while their observers hold a bare
    // pointer to it.
    for (auto& open : books_)
        open.book->setObserver(nullptr);
}

Handle<Application> Application::self() {
    return std::static_pointer_cast<Application>(shared_from_this());
}

Variant Application::Get(std::string_view name, VariantArgs args) {
    checkRunning();
    Member member = FindMember(members, name);
    CheckArgumentCount(name, args, 0, 0);
    switch (member) {
        case Member::Visible:
            return visible_;
        case Member::DisplayAlerts:
            return displayAlerts_;
        case Member::SheetsInNewWorkbook:
            return std::int32_t(sheetsInNewWorkbook_);
        case Member::DefaultFilePath:
            return Variant(defaultFilePath_);
        case Member::Workbooks:
            return MakeWorkbooks(self());
        case Member::Worksheets:
            if (!active_) throw EOleException("Нет открытой книги: листы взять не из чего");
            return MakeWorksheets(self(), active_);
        case Member::Quit:
            quit();
            return {};
    }
    return {};
}

void Application::Put(std::string_view name, VariantArgs args, const Variant& value) {
    checkRunning();
    Member member = FindMember(members, name);
    CheckArgumentCount(name, args, 0, 0);
    switch (member) {
        case Member::Visible:
            setVisible(ArgumentAs<bool>(name, 0, value));
            return;
        case Member::DisplayAlerts:
            displayAlerts_ = ArgumentAs<bool>(name, 0, value);
            return;
        case Member::SheetsInNewWorkbook: {
            std::int32_t count = ArgumentAs<std::int32_t>(name, 0, value);
            if (count < 1 || count > sheet::Workbook::MaxSheets) {
                throw EOleException("Число листов в новой книге должно быть от 1 до 255, а не " +
                                    std::to_string(count));
            }
            sheetsInNewWorkbook_ = count;
            return;
        }
        case Member::DefaultFilePath:
            defaultFilePath_ = BytesToUtf8(ArgumentAs<std::string>(name, 0, value));
            return;
        // Workbooks, Worksheets and Quit can be read but not assigned.
        default:
            RaiseReadOnly(name);
    }
}

Variant Application::Call(std::string_view name, VariantArgs args) {
    // A call is answered as a read, so Quit works in either form, and arguments are refused in
    // both.
    return Get(name, args);
}

void Application::activate(const sheet::Workbook& book) {
    auto found = std::find_if(books_.begin(), books_.end(),
                              [&](const OpenBook& open) { return open.book.get() == &book; });
    // A book that is not open here changes nothing: the active one stays.
    if (found == books_.end()) return;
    active_ = found->book;
    changed();
}

std::string Application::bookName(const sheet::Workbook& book) const {
    if (!book.fileName().empty()) {
        return QFileInfo(fromUtf8(book.fileName())).fileName().toStdString();
    }
    for (const auto& open : books_) {
        // Reached only by books without a file name, so the 0 that openWorkbook() gives as a
        // number does not show while the book keeps its file.
        if (open.book.get() == &book) return "Книга" + std::to_string(open.untitled);
    }
    return "Книга";
}

void Application::RaiseEnded() {
    throw EOleError("The object invoked has disconnected from its clients");
}

// A book that someone else's pointer still keeps alive fails here once it has left books_.
void Application::checkOpenBooks(const sheet::Workbook& book) const {
    for (const auto& open : books_) {
        if (open.book.get() == &book) return;
    }
    throw EOleException("Книга закрыта: с ней больше нельзя работать");
}

int SetUntitledBooksMade(int count) {
    // Hands back the former count, so that a caller can restore it; the next new book gets `count`
    // + 1.
    return std::exchange(untitledBooksMade, count);
}

std::shared_ptr<sheet::Workbook> Application::addWorkbook() {
    auto book = std::make_shared<sheet::Workbook>();
    for (int i = 0; i < sheetsInNewWorkbook_; ++i)
        book->addSheet();
    // addSheet() has marked the book changed; without this, closing an untouched new book would
    // ask whether to save it.
    book->setChanged(false);
    adopt(book, nextUntitledNumber());
    return book;
}

std::shared_ptr<sheet::Workbook> Application::openWorkbook(const std::string& path) {
    std::string full = absolutePath(path);
    // Done before the file is read, so that the reading sees the file as the other window's
    // closing leaves it. It applies only until this application has a window of its own, because
    // the place taken over is used when showWindow() makes one.
    if (visible_ && !window_) takeWindowOf(full);
    ReadWorkbook read = ReadWorkbookFile(full);
    std::shared_ptr<sheet::Workbook> book = std::move(read.book);
    book->setFileName(full);
    book->setChanged(false);
    adopt(book, 0);
    if (displayAlerts_) {
        // The book is adopted by now, so it is open and active while the messages are shown.
        for (const std::string& notice : OpenNotices(bookName(*book), read.notes)) {
            CurrentInteraction().ShowMessage(fromUtf8(notice));
        }
    }
    return book;
}

bool Application::holdsFile(const std::string& path) const {
    // Names are compared as strings, so `path` must have the absolute form that openWorkbook()
    // stores.
    return std::any_of(books_.begin(), books_.end(),
                       [&](const OpenBook& open) { return open.book->fileName() == path; });
}

void Application::takeWindowOf(const std::string& path) {
    for (const Handle<Application>& other : LiveApplications()) {
        ApplicationWindow* shown = other->window_.get();
        if (other.get() == this || !shown || !shown->isShown() || !other->holdsFile(path)) continue;
        // A refusal ends the search but not the opening: openWorkbook() goes on to read the file,
        // with no place taken over.
        if (!shown->confirmClose()) return;
        // Place and zoom are read while the window is still open, and wait in these fields for
        // showWindow().
        takenGeometry_ = shown->place();
        takenZoom_ = shown->zoomPercent();
        shown->closeConfirmed();
        return;
    }
}

void Application::adopt(std::shared_ptr<sheet::Workbook> book, int untitled) {
    // With no window there is nothing to refresh; showWindow() sets the observers of the books
    // adopted before it.
    if (window_) watch(*book);
    books_.push_back({book, untitled});
    active_ = std::move(book);
    changed();
}

void Application::saveWorkbookAs(sheet::Workbook& book, const std::string& path,
                                 std::optional<int> csvSheet) {
    std::string full = absolutePath(path);
    // With alerts off an existing file is replaced without a question. With them on, saving under
    // the book's own name asks as well.
    if (displayAlerts_ && QFileInfo::exists(fromUtf8(full))) {
        QString question = QString("Файл «%1» уже существует. Заменить его?").arg(fromUtf8(full));
        if (CurrentInteraction().Ask(question) != Answer::Yes) {
            throw EOleException("Книга не сохранена: файл «" + full +
                                "» уже существует, и заменять его не стали");
        }
    }
    saveTo(book, full, csvSheet);
}

bool Application::saveWorkbook(sheet::Workbook& book) {
    if (book.fileName().empty()) return saveWorkbookToChosenFile(book);
    saveTo(book, book.fileName());
    return true;
}

bool Application::saveWorkbookToChosenFile(sheet::Workbook& book) {
    const QString initial =
        book.fileName().empty() ? unsavedFileName(book, ".xls") : fromUtf8(book.fileName());
    std::optional<SaveChoice> chosen =
        CurrentInteraction().SaveFile(SaveFilter(), initial, "Сохранить как");
    if (!chosen) return false;
    // An index outside the table moves to its nearest end: -1 becomes 0.
    const int choice = std::clamp(chosen->choice, 0, int(FileFormats.size()) - 1);
    const QString path = WithChosenExtension(chosen->path, FileFormats[choice].format);
    if (FormatOfPath(path) == FileFormat::Csv && book.sheetCount() > 1) {
        const std::string sheet = book.sheet(shownSheet(book)).name();
        const Answer answer = CurrentInteraction().Ask(
            {"Формат CSV сохраняет один лист. Сохранить только лист «" +
                 QString::fromStdString(sheet) + "» или каждый лист в отдельный файл?",
             "Только этот лист", "Каждый лист", "Отмена", questionOwner()});
        if (answer == Answer::Cancel) return false;
        // No stands for the second button, every sheet in its own file. This way bypasses
        // saveTo(), so the book's file name and changed mark are not updated here, yet the true
        // returned lets closeWorkbook() go on to close the book. Yes falls through to saveTo(),
        // which writes the sheet shown.
        if (answer == Answer::No) {
            WriteCsvOfEverySheet(book, absolutePath(path.toStdString()));
            return true;
        }
    }
    saveTo(book, absolutePath(path.toStdString()));
    return true;
}

void Application::saveTo(sheet::Workbook& book, const std::string& path,
                         std::optional<int> csvSheet) {
    WriteWorkbookFile(book, path, csvSheet.value_or(shownSheet(book)));
    // In a format that is not a workbook file the save is only a copy: the book keeps its name and
    // its changed mark, so closing it can still ask.
    if (InfoOf(*FormatOfPath(fromUtf8(path))).workbookFile) {
        book.setFileName(path);
        book.setChanged(false);
    }
    changed();
}

QString Application::unsavedFileName(const sheet::Workbook& book, const char* extension) const {
    // An untitled book numbered 3, with no title and the default folder "C:/Docs", gets
    // "C:/Docs/Книга3.xls" for the extension ".xls".
    const QString name =
        fromUtf8(book.title().empty() ? bookName(book) : book.title()) + QLatin1String(extension);
    return defaultFilePath_.empty() ? name : fromUtf8(defaultFilePath_) + u'/' + name;
}

Answer Application::askToSaveChanges(const sheet::Workbook& book) const {
    return CurrentInteraction().Ask(
        {"Сохранить изменения в книге «" + QString::fromStdString(bookName(book)) + "»?",
         "Сохранить", "Не сохранять", "Отмена", questionOwner()});
}

void Application::exportPdf(const sheet::Workbook& book, const std::string& path) {
    WriteWorkbookFile(book, absolutePath(path), FileFormat::Pdf, 0);
}

bool Application::exportPdfToChosenFile(const sheet::Workbook& book) {
    // completeBaseName() cuts only the last extension, so the file "a.b.xls" is proposed as
    // "a.b.pdf".
    const QString initial = book.fileName().empty()
                                ? unsavedFileName(book, ".pdf")
                                : QFileInfo(fromUtf8(bookName(book))).completeBaseName() + ".pdf";
    const std::optional<SaveChoice> chosen =
        CurrentInteraction().SaveFile(SaveFilter(FileFormat::Pdf), initial, "Экспорт в PDF");
    if (!chosen) return false;
    QString path = chosen->path;
    // The extension is added, not exchanged: "report.xls" becomes "report.xls.pdf".
    if (FormatOfPath(path) != FileFormat::Pdf) path += ".pdf";
    exportPdf(book, path.toStdString());
    return true;
}

PrintResult Application::print(sheet::Workbook& book, bool ask) {
    // Fixed once, so that the setup offered and the choice taken back concern the same sheet even
    // if the window turns to another meanwhile.
    const int shown = shownSheet(book);
    return CurrentPrinting().Print(
        fromUtf8(bookName(book)), sheetprint::ChoiceOfSetup(book.sheet(shown).pageSetup()),
        [&book, shown](QPagedPaintDevice& device, const PageChoice& choice) {
            // The choice has to reach the book first, since PaintWorkbook() is given only the book
            // and the device.
            sheetprint::TakeChoice(book, shown, choice);
            return sheetprint::PaintWorkbook(book, device);
        },
        ask);
}

void Application::preview(sheet::Workbook& book) {
    const int shown = shownSheet(book);
    CurrentPrinting().Preview(fromUtf8(bookName(book)),
                              sheetprint::ChoiceOfSetup(book.sheet(shown).pageSetup()),
                              [&book, shown](QPagedPaintDevice& device, const PageChoice& choice) {
                                  // The choice is taken on each painting, so a preview painted
                                  // again with another choice follows the newer one.
                                  sheetprint::TakeChoice(book, shown, choice);
                                  return sheetprint::PaintWorkbook(book, device);
                              });
}

int Application::shownSheet(const sheet::Workbook& book) const {
    // The window shows the active book alone; for any other book, or without a window, the first
    // sheet stands in.
    if (!window_ || active_.get() != &book) return 0;
    // Keeps the window's index within this book: 4 in a book of three sheets becomes 2.
    return std::clamp(window_->shownSheet(), 0, book.sheetCount() - 1);
}

void Application::closeWorkbook(sheet::Workbook& book, std::optional<bool> saveChanges) {
    // A given `saveChanges` settles the matter without a question. With none given and alerts off,
    // the changes are dropped.
    bool save = saveChanges.value_or(false);
    if (!saveChanges && book.isChanged() && displayAlerts_) {
        Answer answer = askToSaveChanges(book);
        if (answer == Answer::Cancel) {
            throw EOleException("Книга «" + bookName(book) + "» не закрыта: закрытие отменено");
        }
        save = answer == Answer::Yes;
    }
    // False means that the user cancelled a dialog on the way. Nothing has been removed yet, so
    // the exception leaves the book open.
    if (save && !saveWorkbook(book)) {
        throw EOleException("Книга «" + bookName(book) + "» не закрыта: сохранение отменено");
    }
    // Cleared while the book is sure to exist: dropping it from books_ and active_ may destroy it,
    // and after this line only its address is used.
    book.setObserver(nullptr);
    std::erase_if(books_, [&](const OpenBook& open) { return open.book.get() == &book; });
    if (active_.get() == &book) active_ = books_.empty() ? nullptr : books_.back().book;
    changed();
}

void Application::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (visible) {
        // Matched by ReleaseApplication() when the application is hidden or quits, or when its
        // window has closed.
        KeepApplication(self());
        // The window comes up at the next turn of the event loop, where it is first painted: a
        // client that fills and quits the application within one call of its own (the
        // Generator with auto-save) never pays for a window nobody could see.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak = WeakHandle<Application>(self())] {
                // By that turn the application may be gone or hidden again. The weak handle does
                // not prolong its life, and visible_ is read afresh.
                if (auto app = weak.lock(); app && app->visible_) app->showWindow();
            },
            Qt::QueuedConnection);
    } else {
        // The window is hidden but kept, so showing the application again reuses it.
        if (window_) window_->hideWindow();
        ReleaseApplication(*this);
    }
}

void Application::showWindow() {
    if (!window_) {
        const WindowMaker& maker = CurrentWindowMaker();
        // Without a window maker the application goes on with no window, though it counts as
        // visible.
        if (!maker) return;
        window_ = maker(*this);
        if (takenGeometry_) window_->takePlace(*takenGeometry_, takenZoom_);
        // These books were adopted while there was no window, so they have no observer yet.
        for (const auto& open : books_)
            watch(*open.book);
    }
    window_->showUpToDate();
}

void Application::quit() {
    ended_ = true;
    // Cleared first, so that a showing still queued by setVisible() does nothing when its turn
    // comes.
    visible_ = false;
    // The books go without a question, changed or not; asking is left to closeWorkbook().
    closeAll();
    if (window_) {
        window_->closeForQuit();
        window_.reset();
    }
    // Comes last, as letting go may end this object.
    ReleaseApplication(*this);
}

void Application::windowClosed() {
    closeAll();
    visible_ = false;
    // The window is still in its close event: let go of the application, which may end it and
    // destroy the window, at the next turn of the event loop.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak = WeakHandle<Application>(self())] {
            // An application made visible again before this turn is kept.
            if (auto app = weak.lock(); app && !app->visible()) ReleaseApplication(*app);
        },
        Qt::QueuedConnection);
}

QObject* Application::questionOwner() const {
    return window_ ? window_->questionOwner() : nullptr;
}

void Application::closeAll() {
    // Observers go before the books do: a client may still hold a book and change it after it has
    // left the list.
    for (auto& open : books_)
        open.book->setObserver(nullptr);
    books_.clear();
    active_.reset();
}

void Application::watch(sheet::Workbook& book) {
    // The observer captures a bare `this`, so it has to be cleared wherever a book leaves books_
    // and in the destructor.
    book.setObserver([this] { changed(); });
}

void Application::changed() {
    if (window_) window_->scheduleRefresh();
}

}  // namespace spreadsheet
