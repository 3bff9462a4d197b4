#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QRect>

#include "automation/Dispatch.h"
#include "platform/Interaction.h"
#include "platform/Printing.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/objects/ApplicationWindow.h"

namespace spreadsheet {

// One running instance of our spreadsheet application: its open workbooks, its settings and,
// while it is visible, its window (when a window maker is installed, ApplicationWindow.h). It lives
// while a client holds it or one of the objects reached from it, and while it is visible (the
// component then keeps it).
class Application : public Dispatch {
public:
    struct OpenBook {
        std::shared_ptr<sheet::Workbook> book;
        int untitled;  // n of its name "Книга<n>" while it has no file
    };

    Application();
    ~Application() override;

    Variant Get(std::string_view name, VariantArgs args) override;
    void Put(std::string_view name, VariantArgs args, const Variant& value) override;
    Variant Call(std::string_view name, VariantArgs args) override;

    bool visible() const { return visible_; }
    bool displayAlerts() const { return displayAlerts_; }
    bool ended() const { return ended_; }
    const std::vector<OpenBook>& workbooks() const { return books_; }
    // The active workbook, or nullptr while none is open.
    const std::shared_ptr<sheet::Workbook>& activeWorkbook() const { return active_; }
    void activate(const sheet::Workbook& book);
    // The workbook's name as the window shows it: its file's name, or "Книга<n>".
    std::string bookName(const sheet::Workbook& book) const;
    // The window, once the event loop has turned after "Visible" was set true; never without a
    // window maker.
    ApplicationWindow* window() const { return window_.get(); }

    // EOleError once the application has ended; EOleException for a workbook it closed. Every
    // member of every object checks them, so the usual answers come without a call.
    void checkRunning() const {
        if (ended_) RaiseEnded();
    }
    void checkOpen(const sheet::Workbook& book) const {
        if (&book != active_.get()) checkOpenBooks(book);
    }
    // True while the application runs with `book` as its active workbook: neither check can
    // raise then. An application that has ended has no workbook open.
    bool runsWithActive(const sheet::Workbook& book) const { return &book == active_.get(); }

    // A new workbook of "SheetsInNewWorkbook" worksheets, or the workbook read from `path`
    // (UTF-8); either becomes the active one. A visible application opening a file that the
    // window of another shows takes that window's place: the other window closes first (asking
    // about its changes; when the user cancels, it stays and this one opens beside it), and this
    // application's window comes up where it stood, at its zoom.
    std::shared_ptr<sheet::Workbook> addWorkbook();
    std::shared_ptr<sheet::Workbook> openWorkbook(const std::string& path);
    // "SaveAs" in the format the extension names (SaveFormats.h): with alerts on, replacing an
    // existing file asks first, and any answer but yes raises EOleException. .xls, .xlsx and
    // .ods make the file the workbook's own; .csv (the worksheet `csvSheet`, else the sheet
    // shown) and .pdf are exports that leave the workbook's file and its unsaved state as they
    // were.
    void saveWorkbookAs(sheet::Workbook& book, const std::string& path,
                        std::optional<int> csvSheet = std::nullopt);
    // Saves to the workbook's own file, or asks for one; false when the user cancelled.
    bool saveWorkbook(sheet::Workbook& book);
    // Asks for a file and a format through the save-file dialog and saves there; false when
    // cancelled. CSV of a workbook of several sheets asks first whether the sheet shown goes to
    // the file chosen or every sheet to a file of its own beside it (SheetFilePath).
    bool saveWorkbookToChosenFile(sheet::Workbook& book);
    // Asks whether to save the workbook's changes, over the window while it is shown.
    Answer askToSaveChanges(const sheet::Workbook& book) const;
    // "ExportAsFixedFormat": the printed pages as a PDF file, replaced without a question.
    void exportPdf(const sheet::Workbook& book, const std::string& path);
    // Asks for a PDF file through the save-file dialog and exports there; false when cancelled.
    bool exportPdfToChosenFile(const sheet::Workbook& book);
    // Prints the workbook through the print seam: after the print dialog when `ask`, else on
    // the default printer ("PrintOut"). The print dialog and the preview open on the page
    // set-up of the sheet shown, and what the user changes there goes to the workbook's sheets.
    PrintResult print(sheet::Workbook& book, bool ask);
    void preview(sheet::Workbook& book);
    // The worksheet a .csv file holds: the one shown in the window, else the first (from 0).
    int shownSheet(const sheet::Workbook& book) const;
    // "Close": saveChanges true saves first, false discards; without it a changed workbook
    // is offered for saving while alerts are on.
    void closeWorkbook(sheet::Workbook& book, std::optional<bool> saveChanges);

    // The user closed the window after answering its questions: the workbooks close and the
    // application ends unless a client still holds it.
    void windowClosed();

private:
    [[noreturn]] static void RaiseEnded();
    // The active workbook is one of the open ones; checkOpen looks through the others here.
    void checkOpenBooks(const sheet::Workbook& book) const;
    Handle<Application> self();
    void setVisible(bool visible);
    // Whether one of the open workbooks is the file at `path`.
    bool holdsFile(const std::string& path) const;
    // Closes another application's window that shows the file at `path`, keeping its place.
    void takeWindowOf(const std::string& path);
    void showWindow();
    void quit();
    void adopt(std::shared_ptr<sheet::Workbook> book, int untitled);
    // .csv holds the worksheet `csvSheet`, the one shown when none is given.
    void saveTo(sheet::Workbook& book, const std::string& path,
                std::optional<int> csvSheet = std::nullopt);
    void closeAll();
    // What a save or export dialog proposes for a workbook without a file: its title, else its
    // name, with `extension`, in the default folder.
    QString unsavedFileName(const sheet::Workbook& book, const char* extension) const;
    // The window that questions about the workbooks are asked over, if there is one.
    QObject* questionOwner() const;
    // Refreshes the window after a change of the application or of one of its workbooks.
    void changed();
    // The workbook tells of its changes from now on. Workbooks are watched only while there is a
    // window to show them, so that a client filling one without it pays nothing for each put.
    void watch(sheet::Workbook& book);

    std::vector<OpenBook> books_;
    std::shared_ptr<sheet::Workbook> active_;
    bool visible_ = false;
    bool displayAlerts_ = true;
    // The folder a save dialog opens in for a workbook without a file (UTF-8; empty: the
    // current folder).
    std::string defaultFilePath_;
    int sheetsInNewWorkbook_;
    bool ended_ = false;
    std::unique_ptr<ApplicationWindow> window_;
    // The place and zoom of the window this application's window takes over.
    std::optional<QRect> takenGeometry_;
    int takenZoom_ = 100;
};

// Sets how many new workbooks this process has made, which numbers the next one's name
// "Книга<n>"; returns the count before. A test sets 0 so that its first new workbook is
// «Книга1», as the program's is.
int SetUntitledBooksMade(int count);

}  // namespace spreadsheet
