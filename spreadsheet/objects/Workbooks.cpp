/*
 * Serves the collection of open workbooks and the single workbook to automation clients, which
 * name a member as text and pass Variant arguments. Get and Put check that the application is
 * running, look the name up in a member table and switch on or compare the enum value found. The
 * collection leads to workbook objects through MakeWorkbook, and a workbook leads on to its
 * worksheets. Opening, saving, closing, exporting and printing are left to the Application, which
 * both kinds of object hold by handle, while a title is read from and set on the workbook model
 * itself.
 */
#include "automation/Members.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "spreadsheet/objects/Objects.h"

namespace spreadsheet {

namespace {

enum class BooksMember { Open, Add, Item, Count };

// The second template argument is the number of rows. A new member needs an enum value, a row
// here, a larger count and a case in Get.
constexpr MemberTable<BooksMember, 4> booksMembers{{
    {"Open", BooksMember::Open},
    {"Add", BooksMember::Add},
    {"Item", BooksMember::Item},
    {"Count", BooksMember::Count},
}};

// The application's collection of open workbooks.
class WorkbooksObject : public ComponentObject {
public:
    explicit WorkbooksObject(Handle<Application> app) : app_(std::move(app)) {}

    // Methods come through Get as well as properties: "Open" and "Add" act first and then return
    // the workbook they produced.
    Variant Get(std::string_view name, VariantArgs args) override {
        app_->checkRunning();
        switch (FindMember(booksMembers, name)) {
            case BooksMember::Open: {
                CheckArgumentCount(name, args, 1, 1);
                std::string path = BytesToUtf8(ArgumentAs<std::string>(name, 1, args[0]));
                return MakeWorkbook(app_, app_->openWorkbook(path));
            }
            case BooksMember::Add:
                CheckArgumentCount(name, args, 0, 0);
                return MakeWorkbook(app_, app_->addWorkbook());
            case BooksMember::Item: {
                CheckArgumentCount(name, args, 1, 1);
                std::int32_t index = ArgumentAs<std::int32_t>(name, 1, args[0]);
                const auto& books = app_->workbooks();
                // Clients count workbooks from 1 and the list from 0. With three open, "Item"(3)
                // gives books[2], while 0 and 4 raise an error that states how many are open.
                if (index < 1 || index > std::int32_t(books.size())) {
                    throw EOleException("Нет книги с номером " + std::to_string(index) +
                                        ": открыто книг " + std::to_string(books.size()));
                }
                return MakeWorkbook(app_, books[index - 1].book);
            }
            case BooksMember::Count:
                CheckArgumentCount(name, args, 0, 0);
                return std::int32_t(app_->workbooks().size());
        }
        return {};
    }

    void Put(std::string_view name, VariantArgs, const Variant&) override {
        app_->checkRunning();
        // The result is dropped: the lookup is here to refuse an unknown name before the read-only
        // error is raised for a known one.
        FindMember(booksMembers, name);
        RaiseReadOnly(name);
    }

private:
    Handle<Application> app_;
};

enum class BookMember { SaveAs, Close, Worksheets, Name, Title, ExportAsFixedFormat, PrintOut };

constexpr MemberTable<BookMember, 7> bookMembers{{
    {"SaveAs", BookMember::SaveAs},
    {"Close", BookMember::Close},
    {"Worksheets", BookMember::Worksheets},
    {"Name", BookMember::Name},
    {"Title", BookMember::Title},
    {"ExportAsFixedFormat", BookMember::ExportAsFixedFormat},
    {"PrintOut", BookMember::PrintOut},
}};

// "ExportAsFixedFormat"'s type of a PDF document; the other fixed format has no writer here.
constexpr std::int32_t FixedFormatPdf = 0;

// One open workbook.
class WorkbookObject : public ComponentObject {
public:
    WorkbookObject(Handle<Application> app, std::shared_ptr<sheet::Workbook> book)
        : app_(std::move(app)), book_(std::move(book)) {}

    Variant Get(std::string_view name, VariantArgs args) override {
        app_->checkRunning();
        BookMember member = FindMember(bookMembers, name);
        // This comes after the name lookup, so a misspelt member is reported as such even on a
        // closed workbook. It covers all members, so "Name" and "Title" can't be read after
        // "Close" either.
        app_->checkOpen(*book_);
        switch (member) {
            case BookMember::SaveAs: {
                CheckArgumentCount(name, args, 1, 1);
                std::string path = BytesToUtf8(ArgumentAs<std::string>(name, 1, args[0]));
                app_->saveWorkbookAs(*book_, path);
                return {};
            }
            case BookMember::Close: {
                CheckArgumentCount(name, args, 0, 1);
                // Three states: without an argument this stays empty, which closeWorkbook can tell
                // from an explicit True or False.
                std::optional<bool> saveChanges;
                if (!args.empty()) saveChanges = ArgumentAs<bool>(name, 1, args[0]);
                app_->closeWorkbook(*book_, saveChanges);
                return {};
            }
            case BookMember::Worksheets:
                CheckArgumentCount(name, args, 0, 0);
                return MakeWorksheets(app_, book_);
            case BookMember::Name:
                CheckArgumentCount(name, args, 0, 0);
                return Variant(app_->bookName(*book_));
            case BookMember::Title:
                CheckArgumentCount(name, args, 0, 0);
                return Variant(book_->title());
            case BookMember::ExportAsFixedFormat: {
                CheckArgumentCount(name, args, 2, 2);
                const std::int32_t type = ArgumentAs<std::int32_t>(name, 1, args[0]);
                std::string path = BytesToUtf8(ArgumentAs<std::string>(name, 2, args[1]));
                // Both arguments have been converted by now, so an unusable path is reported ahead
                // of an unsupported type. Type 1, for example, raises here and no export is
                // started.
                if (type != FixedFormatPdf) {
                    throw EOleException("Книгу можно выгрузить только в PDF (тип 0), а не в тип " +
                                        std::to_string(type));
                }
                app_->exportPdf(*book_, path);
                return {};
            }
            case BookMember::PrintOut:
                CheckArgumentCount(name, args, 0, 0);
                // A cancelled print ends like a finished one, with an empty result. Just a missing
                // printer and a failed print raise an error.
                switch (app_->print(*book_, false)) {
                    case PrintResult::NoPrinter:
                        throw EOleException("Принтер не установлен.");
                    case PrintResult::Failed:
                        throw EOleException("Книгу «" + app_->bookName(*book_) +
                                            "» напечатать не удалось");
                    case PrintResult::Printed:
                    case PrintResult::Cancelled:
                        break;
                }
                return {};
        }
        return {};
    }

    void Put(std::string_view name, VariantArgs args, const Variant& value) override {
        app_->checkRunning();
        // "Title" is the one member that can be put. RaiseReadOnly has to throw: if it returned, a
        // value meant for another member would become the title.
        if (FindMember(bookMembers, name) != BookMember::Title) RaiseReadOnly(name);
        app_->checkOpen(*book_);
        CheckArgumentCount(name, args, 0, 0);
        // Position 0 stands for the value being put; the arguments in brackets count from 1.
        book_->setTitle(BytesToUtf8(ArgumentAs<std::string>(name, 0, value)));
    }

private:
    Handle<Application> app_;
    // Shared ownership keeps the model in memory after the workbook is closed, so checkOpen can
    // still be asked about it.
    std::shared_ptr<sheet::Workbook> book_;
};

}  // namespace

Handle<Dispatch> MakeWorkbooks(Handle<Application> app) {
    return MakeHandle<WorkbooksObject>(std::move(app));
}

Handle<Dispatch> MakeWorkbook(Handle<Application> app, std::shared_ptr<sheet::Workbook> book) {
    return MakeHandle<WorkbookObject>(std::move(app), std::move(book));
}

}  // namespace spreadsheet
