/*
 * Gives automation clients the worksheets of a workbook and, below a worksheet, its cells,
 * columns, ranges and page setup. The collection's "Item" makes a worksheet object, which makes
 * its cells and columns collections once and keeps them, but makes a page setup object for each
 * request. Each Get checks the application, the member name, that the workbook or sheet is still
 * open, and the arguments, in that order. HeldObject is a short way past these checks for calls
 * repeated for each cell, and returns null wherever Get has to do the work or raise the error.
 */
#include <QString>
#include <cmath>

#include "automation/Members.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "spreadsheet/objects/Objects.h"

namespace spreadsheet {

namespace {

enum class SheetsMember { Item, Count };

constexpr MemberTable<SheetsMember, 2> sheetsMembers{{
    {"Item", SheetsMember::Item},
    {"Count", SheetsMember::Count},
}};

// The worksheets of one workbook.
class WorksheetsObject : public ComponentObject {
public:
    WorksheetsObject(Handle<Application> app, std::shared_ptr<sheet::Workbook> book)
        : app_(std::move(app)), book_(std::move(book)) {}

    Variant Get(std::string_view name, VariantArgs args) override {
        app_->checkRunning();
        SheetsMember member = FindMember(sheetsMembers, name);
        app_->checkOpen(*book_);
        switch (member) {
            case SheetsMember::Item: {
                CheckArgumentCount(name, args, 1, 1);
                std::int32_t index = ArgumentAs<std::int32_t>(name, 1, args[0]);
                // Clients count sheets from 1 and the model from 0: in a workbook of three,
                // "Item"(3) is sheet(2), while 0 and 4 raise an error.
                if (index < 1 || index > book_->sheetCount()) {
                    throw EOleException("Нет листа с номером " + std::to_string(index) +
                                        ": листов в книге " + std::to_string(book_->sheetCount()));
                }
                // The reference holds the sheet's address inside the book along with the book
                // itself. The address is good only while the book keeps that sheet, which is why
                // later calls ask checkOpen before they use it.
                return MakeWorksheet({app_, book_, &book_->sheet(index - 1)});
            }
            case SheetsMember::Count:
                CheckArgumentCount(name, args, 0, 0);
                return std::int32_t(book_->sheetCount());
        }
        return {};
    }

    void Put(std::string_view name, VariantArgs, const Variant&) override {
        app_->checkRunning();
        FindMember(sheetsMembers, name);
        RaiseReadOnly(name);
    }

private:
    Handle<Application> app_;
    std::shared_ptr<sheet::Workbook> book_;
};

// A worksheet's name as a real workbook allows it: 1 to 31 characters, none of : \ / ? * [ ],
// and no other worksheet of the workbook named the same without regard to case.
void checkSheetName(const sheet::Workbook& book, const sheet::Worksheet& renamed,
                    const std::string& name) {
    // The length is measured in UTF-16 units and not in UTF-8 bytes, so a name of 31 Cyrillic
    // letters passes although it takes 62 bytes. A character outside the basic plane counts as
    // two.
    QString text = QString::fromUtf8(name);
    if (text.isEmpty()) throw EOleException("Имя листа не может быть пустым");
    if (text.size() > 31) throw EOleException("Имя листа «" + name + "» длиннее 31 знака");
    for (QChar c : QStringView(u":\\/?*[]")) {
        if (text.contains(c)) {
            throw EOleException("Имя листа «" + name +
                                "» содержит недопустимый знак (: \\ / ? * [ ])");
        }
    }
    for (int i = 0; i < book.sheetCount(); ++i) {
        const sheet::Worksheet& other = book.sheet(i);
        // The sheet being renamed is skipped by address, so it can keep its own name or change
        // just the case, as from "Data" to "DATA". Another sheet named "data" would block the
        // change.
        if (&other != &renamed &&
            QString::fromUtf8(other.name()).compare(text, Qt::CaseInsensitive) == 0) {
            throw EOleException("В книге уже есть лист с именем «" + name + "»");
        }
    }
}

enum class SheetMember { Name, Cells, Columns, Range, PageSetup, SaveAs };

constexpr MemberTable<SheetMember, 6> sheetMembers{{
    {"Name", SheetMember::Name},
    {"Cells", SheetMember::Cells},
    {"Columns", SheetMember::Columns},
    {"Range", SheetMember::Range},
    {"PageSetup", SheetMember::PageSetup},
    {"SaveAs", SheetMember::SaveAs},
}};
// Taken from the table so that the shortcut in HeldObject and the lookup in Get share one
// spelling. HeldObject compares it exactly, and another spelling just loses the shortcut.
constexpr std::string_view CellsName = MemberName(sheetMembers, SheetMember::Cells);

enum class PageSetupMember {
    PrintTitleRows,
    Orientation,
    PaperSize,
    LeftMargin,
    RightMargin,
    TopMargin,
    BottomMargin,
    Zoom,
    FitToPagesWide,
    FitToPagesTall,
};

constexpr MemberTable<PageSetupMember, 10> pageSetupMembers{{
    {"PrintTitleRows", PageSetupMember::PrintTitleRows},
    {"Orientation", PageSetupMember::Orientation},
    {"PaperSize", PageSetupMember::PaperSize},
    {"LeftMargin", PageSetupMember::LeftMargin},
    {"RightMargin", PageSetupMember::RightMargin},
    {"TopMargin", PageSetupMember::TopMargin},
    {"BottomMargin", PageSetupMember::BottomMargin},
    {"Zoom", PageSetupMember::Zoom},
    {"FitToPagesWide", PageSetupMember::FitToPagesWide},
    {"FitToPagesTall", PageSetupMember::FitToPagesTall},
}};

// The margin a member names.
double& MarginOf(sheet::PageSetup& setup, PageSetupMember member) {
    switch (member) {
        case PageSetupMember::LeftMargin:
            return setup.leftMargin;
        case PageSetupMember::RightMargin:
            return setup.rightMargin;
        case PageSetupMember::TopMargin:
            return setup.topMargin;
        // Whatever isn't one of the three above lands on the bottom margin, so a caller must deal
        // with the members that aren't margins first, as the switches in Get and Put do.
        default:
            return setup.bottomMargin;
    }
}

// A whole number, or false for none, as "Zoom" and the "FitToPages" members hold them.
Variant NumberOrFalse(const std::optional<int>& number) {
    return number ? Variant(std::int32_t(*number)) : Variant(false);
}

// The same put: false for none, else a whole number from `low` to `high`.
std::optional<int> NumberOrFalse(std::string_view name, const Variant& value, int low, int high) {
    // The Boolean is settled before the conversion to a number, so True is refused outright and
    // can't pass as a number.
    if (value.type() == Variant::Type::Bool) {
        if (!value.toBool()) return std::nullopt;
        throw EOleException(std::string(name) + ": нужно число или False");
    }
    const std::int32_t number = ArgumentAs<std::int32_t>(name, 0, value);
    // Both limits are allowed: for "Zoom", with 10 and 400, the values 10 and 400 pass and 9 and
    // 401 raise an error.
    if (number < low || number > high) {
        throw EOleException(std::string(name) + " вне пределов " + std::to_string(low) + "–" +
                            std::to_string(high));
    }
    return number;
}

// "$1:$2" (or "1:2", "$3", "3") as rows 1 to 2; nothing for any other text.
std::optional<sheet::RowSpan> ParseTitleRows(const std::string& text) {
    // Reads one side of the colon: "$12" and "12" give 12. One leading dollar sign is dropped, and
    // a second one is refused as a non-digit.
    auto row = [](std::string part) -> std::optional<int> {
        if (!part.empty() && part.front() == '$') part.erase(0, 1);
        // Signs, spaces and letters are refused here, and five digits make at most 99999, so
        // std::stoi below can neither fail nor overflow.
        if (part.empty() || part.size() > 5 ||
            part.find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        const int number = std::stoi(part);
        if (number < 1 || number > sheet::Worksheet::MaxRows) return std::nullopt;
        return number;
    };
    const std::size_t colon = text.find(':');
    // Without a colon the position is npos, and substr takes the whole text. "$3" thus gives 3 for
    // both ends.
    const std::optional<int> first = row(text.substr(0, colon));
    const std::optional<int> last =
        colon == std::string::npos ? first : row(text.substr(colon + 1));
    // "1:" fails because its second part is empty, and "1:2:3" because its second part, "2:3",
    // holds a colon. "5:2" is refused too: the ends aren't swapped.
    if (!first || !last || *last < *first) return std::nullopt;
    return sheet::RowSpan{*first, *last};
}

// A worksheet's page setup: the rows its printed pages repeat at the top, the paper, the
// orientation, the margins in points, and the scale: a zoom in per cent, or (the zoom false)
// fitting to pages wide and tall, false for as many as needed.
class PageSetupObject : public ComponentObject {
public:
    explicit PageSetupObject(SheetRef sheet) : sheet_(std::move(sheet)) {}

    Variant Get(std::string_view name, VariantArgs args) override {
        sheet_.app->checkRunning();
        const PageSetupMember member = FindMember(pageSetupMembers, name);
        sheet_.checkOpen();
        CheckArgumentCount(name, args, 0, 0);
        // This is a copy, which MarginOf needs because it returns a reference that can be written
        // to.
        sheet::PageSetup setup = sheet_.sheet->pageSetup();
        switch (member) {
            case PageSetupMember::PrintTitleRows: {
                const auto& titles = sheet_.sheet->printTitles();
                // No title rows read as an empty string, the text that Put takes to clear them.
                // Rows 1 to 2 read as "$1:$2", which ParseTitleRows accepts back.
                if (!titles) return std::string();
                std::string rows = "$";
                rows += std::to_string(titles->first);
                rows += ":$";
                rows += std::to_string(titles->last);
                return rows;
            }
            case PageSetupMember::Orientation:
                return std::int32_t(setup.orientation);
            case PageSetupMember::PaperSize:
                return std::int32_t(setup.paperSize);
            case PageSetupMember::Zoom:
                return NumberOrFalse(setup.zoom);
            case PageSetupMember::FitToPagesWide:
                return NumberOrFalse(setup.fitToPagesWide);
            case PageSetupMember::FitToPagesTall:
                return NumberOrFalse(setup.fitToPagesTall);
            default:
                // Rounded to hundredths of a point for the client, while the stored margin keeps
                // its precision: 56.6929 reads as 56.69.
                return std::round(MarginOf(setup, member) * 100) / 100;
        }
    }

    void Put(std::string_view name, VariantArgs args, const Variant& value) override {
        sheet_.app->checkRunning();
        const PageSetupMember member = FindMember(pageSetupMembers, name);
        sheet_.checkOpen();
        CheckArgumentCount(name, args, 0, 0);
        // Changes are made to a copy that is stored whole at the end, so a value that raises an
        // error on the way leaves the sheet's setup as it was.
        sheet::PageSetup setup = sheet_.sheet->pageSetup();
        switch (member) {
            case PageSetupMember::PrintTitleRows:
                putTitleRows(BytesToUtf8(ArgumentAs<std::string>(name, 0, value)));
                // The title rows are kept on the sheet apart from its PageSetup, and putTitleRows
                // has stored them already, so there is no changed setup to store below.
                return;
            case PageSetupMember::Orientation: {
                const std::int32_t orientation = ArgumentAs<std::int32_t>(name, 0, value);
                // Checked before the cast, so the enumeration receives no value but 1 or 2.
                if (orientation != 1 && orientation != 2)
                    throw EOleException("Orientation: 1 (книжная) или 2 (альбомная)");
                setup.orientation = sheet::PageSetup::Orientation(orientation);
                break;
            }
            case PageSetupMember::PaperSize: {
                const std::int32_t code = ArgumentAs<std::int32_t>(name, 0, value);
                // The lookup is here to refuse a code with no known paper. What the setup keeps is
                // the code itself.
                if (!sheet::PaperOfCode(code))
                    throw EOleException("Размер бумаги " + std::to_string(code) +
                                        " не поддерживается: 9 (A4), 11 (A5), 8 (A3), 1 (Letter)");
                setup.paperSize = code;
                break;
            }
            case PageSetupMember::Zoom:
                // False empties the zoom. The zoom and the two fit numbers are stored
                // independently: putting one leaves the others as they were.
                setup.zoom = NumberOrFalse(name, value, 10, 400);
                break;
            case PageSetupMember::FitToPagesWide:
                setup.fitToPagesWide = NumberOrFalse(name, value, 1, 32767);
                break;
            case PageSetupMember::FitToPagesTall:
                setup.fitToPagesTall = NumberOrFalse(name, value, 1, 32767);
                break;
            default: {
                const double points = ArgumentAs<double>(name, 0, value);
                // Written as a negated range so that NaN, for which both comparisons are false, is
                // refused as well. The limits 0 and 1000 themselves pass.
                if (!(points >= 0 && points <= 1000))
                    throw EOleException(std::string(name) + " вне пределов 0–1000 пунктов");
                // MarginOf returns a reference into the local copy, so the assignment reaches the
                // sheet only through setPageSetup below.
                MarginOf(setup, member) = points;
                break;
            }
        }
        sheet_.sheet->setPageSetup(setup);
    }

private:
    void putTitleRows(const std::string& text) {
        // Empty text is a request to clear the title rows. It has to be caught before
        // ParseTitleRows, which returns nothing for it and would make it an error.
        if (text.empty()) {
            sheet_.sheet->setPrintTitles(std::nullopt);
            return;
        }
        const std::optional<sheet::RowSpan> rows = ParseTitleRows(text);
        if (!rows) {
            throw EOleException("Неверные строки заголовков «" + text +
                                "»: нужны вида $1:$2, от строки 1 до 65536");
        }
        sheet_.sheet->setPrintTitles(rows);
    }

    SheetRef sheet_;
};

enum class ItemMember { Item };

// Even with a single member the name goes through a table, so an unknown name is refused in the
// same way as on the other objects.
constexpr MemberTable<ItemMember, 1> itemMembers{{{"Item", ItemMember::Item}}};
constexpr std::string_view ItemName = MemberName(itemMembers, ItemMember::Item);

// A worksheet's collection of cells or columns: read-only, reached through "Item".
class SheetItemsObject : public ComponentObject {
public:
    explicit SheetItemsObject(SheetRef sheet) : sheet_(std::move(sheet)) {}

    // Serves both collections below, neither of which can be put to. The sheet isn't checked here,
    // since the put fails in either case.
    void Put(std::string_view name, VariantArgs, const Variant&) override {
        sheet_.app->checkRunning();
        FindMember(itemMembers, name);
        RaiseReadOnly(name);
    }

protected:
    // "Item" with `count` arguments, on a running application and a worksheet still there.
    void checkItem(std::string_view name, VariantArgs args, int count) const {
        sheet_.app->checkRunning();
        FindMember(itemMembers, name);
        sheet_.checkOpen();
        // The Get methods below index args right after this call and rely on it for the arguments
        // being there.
        CheckArgumentCount(name, args, count, count);
    }

    SheetRef sheet_;
};

// The cells of a worksheet: "Item"(row, column) is one cell.
class CellsObject : public SheetItemsObject {
public:
    using SheetItemsObject::SheetItemsObject;

    // A client fetches a cell for every value it puts or reads: when no check can fail, the
    // spare cell is given at once.
    Dispatch* HeldObject(std::string_view name, VariantArgs args) override {
        // These tests stand in for the checks that Get makes. The count is tested before the
        // arguments are looked at, and both must already be integers, because a conversion could
        // fail. The spare range must also be free, since it is about to be pointed at another
        // cell.
        if (name == ItemName && args.size() == 2 && args[0].type() == Variant::Type::Int &&
            args[1].type() == Variant::Type::Int && sheet_.onActiveBook() && spare_.free()) {
            const std::int32_t row = args[0].toInt();
            const std::int32_t col = args[1].toInt();
            // A position outside the sheet falls through to null, which leaves it to checkCell in
            // Get to raise the error.
            if (sheet::Worksheet::isCell(row, col)) return spare_.reuse(row, col);
        }
        return nullptr;
    }

    Variant Get(std::string_view name, VariantArgs args) override {
        checkItem(name, args, 2);
        std::int32_t row = ArgumentAs<std::int32_t>(name, 1, args[0]);
        std::int32_t col = ArgumentAs<std::int32_t>(name, 2, args[1]);
        sheet::Worksheet::checkCell(row, col);
        // The same spare range serves here, after the full checks. This call passes the sheet as
        // well, which the reuse in HeldObject does without.
        return spare_.cell(sheet_, row, col);
    }

private:
    SpareRange spare_;
};

// The columns of a worksheet: "Item"(c) is the whole column c.
class ColumnsObject : public SheetItemsObject {
public:
    using SheetItemsObject::SheetItemsObject;

    Variant Get(std::string_view name, VariantArgs args) override {
        checkItem(name, args, 1);
        std::int32_t col = ArgumentAs<std::int32_t>(name, 1, args[0]);
        // Row 1 is there on any sheet, so this tests the column alone.
        sheet::Worksheet::checkCell(1, col);
        // The bounds are first row, first column, last row, last column: column 3 becomes {1, 3,
        // MaxRows, 3}.
        return MakeRange(sheet_, {1, col, sheet::Worksheet::MaxRows, col});
    }
};

// One worksheet.
class WorksheetObject : public ComponentObject {
public:
    explicit WorksheetObject(SheetRef sheet) : sheet_(std::move(sheet)) {}

    // A client fetches the cells for every cell it fills: once they are made, they are given
    // at once while no check can fail.
    Dispatch* HeldObject(std::string_view name, VariantArgs args) override {
        // The first request finds cells_ empty and goes through Get, which makes the collection.
        // After that the pointer is handed out directly, while cells_ keeps its own hold on the
        // object.
        if (name == CellsName && args.empty() && cells_ && sheet_.onActiveBook()) {
            return cells_.get();
        }
        return nullptr;
    }

    Variant Get(std::string_view name, VariantArgs args) override {
        sheet_.app->checkRunning();
        SheetMember member = FindMember(sheetMembers, name);
        sheet_.checkOpen();
        switch (member) {
            case SheetMember::Name:
                CheckArgumentCount(name, args, 0, 0);
                return sheet_.sheet->name();
            case SheetMember::Cells:
                CheckArgumentCount(name, args, 0, 0);
                if (!cells_) cells_ = MakeHandle<CellsObject>(sheet_);
                return cells_;
            case SheetMember::Columns:
                CheckArgumentCount(name, args, 0, 0);
                if (!columns_) columns_ = MakeHandle<ColumnsObject>(sheet_);
                return columns_;
            case SheetMember::Range: {
                CheckArgumentCount(name, args, 1, 1);
                std::string address = ArgumentAs<std::string>(name, 1, args[0]);
                // The address is parsed as it arrived and turned into UTF-8 just for the error
                // message.
                std::optional<sheet::CellRange> range = sheet::ParseRange(address);
                if (!range) {
                    throw EOleException("Неверный адрес диапазона «" + BytesToUtf8(address) +
                                        "»: нужен вида A1 или A1:E1, не дальше строки 65536 и "
                                        "столбца IV");
                }
                return MakeRange(sheet_, *range);
            }
            case SheetMember::PageSetup:
                CheckArgumentCount(name, args, 0, 0);
                // A new object each time will do: it holds nothing but the sheet reference and
                // reads the setup afresh on each call, so two of them see each other's changes.
                return Handle<Dispatch>(MakeHandle<PageSetupObject>(sheet_));
            case SheetMember::SaveAs: {
                // The workbook's "SaveAs", with this sheet in a .csv.
                CheckArgumentCount(name, args, 1, 1);
                std::string path = BytesToUtf8(ArgumentAs<std::string>(name, 1, args[0]));
                int index = 0;
                // Finds the sheet's index, counted from 0, by comparing addresses: the third sheet
                // gives 2. The loop has no limit of its own and relies on the sheet being in its
                // book, which checkOpen above is there to ensure.
                while (&sheet_.book->sheet(index) != sheet_.sheet)
                    ++index;
                sheet_.app->saveWorkbookAs(*sheet_.book, path, index);
                return {};
            }
        }
        return {};
    }

    void Put(std::string_view name, VariantArgs args, const Variant& value) override {
        sheet_.app->checkRunning();
        SheetMember member = FindMember(sheetMembers, name);
        sheet_.checkOpen();
        // "Name" is the one member that can be put. Unlike on a workbook, the open check comes
        // first, so a put to "Cells" on a closed book reports the closing and not the read-only
        // member.
        if (member != SheetMember::Name) RaiseReadOnly(name);
        CheckArgumentCount(name, args, 0, 0);
        std::string newName = BytesToUtf8(ArgumentAs<std::string>(name, 0, value));
        // Checked after the conversion to UTF-8, which checkSheetName expects, and before the
        // change, so a refused name leaves the old one in place.
        checkSheetName(*sheet_.book, *sheet_.sheet, newName);
        sheet_.sheet->setName(std::move(newName));
    }

private:
    SheetRef sheet_;
    // The collections hold no state of their own: a client that asks for one again and again
    // (as for every cell it fills) gets the same object.
    Handle<Dispatch> cells_;
    Handle<Dispatch> columns_;
};

}  // namespace

Handle<Dispatch> MakeWorksheets(Handle<Application> app, std::shared_ptr<sheet::Workbook> book) {
    return MakeHandle<WorksheetsObject>(std::move(app), std::move(book));
}

Handle<Dispatch> MakeWorksheet(SheetRef sheet) {
    return MakeHandle<WorksheetObject>(std::move(sheet));
}

}  // namespace spreadsheet
