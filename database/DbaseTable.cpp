/*
 * Reads a dBASE table record by record through shapelib and turns the bytes of each field into a
 * FieldValue. The constructor opens the file, checks the header's figures against the file size
 * and fills two parallel lists, byte ranges and field definitions; next() then copies a raw record
 * and cuts it by those ranges. The converters keep two outcomes apart: an empty FieldValue is a
 * blank field, while an empty optional is an invalid one, which next() turns into an exception.
 */
#include "database/DbaseTable.h"

#include <shapefil.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

#include "database/TableText.h"
#include "platform/Exception.h"

namespace {

// Language driver bytes of the Russian code pages.
constexpr int kLdidRussianDos = 0x26;
// Both DOS bytes lead to CP866 in CodePageOf.
constexpr int kLdidRussianDos2 = 0x65;
constexpr int kLdidRussianWindows = 0xC9;

// shapelib looks for "<name>.dbf" and then "<name>.DBF" whatever the extension it was given;
// the table being opened is handed to it as the .dbf it asks for, so that "goods.Dbf" opens.
thread_local const std::filesystem::path* tTableBeingOpened = nullptr;

// Opens files in place of shapelib's default hook. A name ending in .dbf or .DBF is replaced by
// the path in tTableBeingOpened; other names, such as that of a .cpg file, are opened as given.
// The result is a stdio FILE, which the default hooks left in place work on.
SAFile OpenTableFile(const char* name, const char* access) {
    size_t length = std::strlen(name);
    // The length is tested first, so that a name shorter than four characters is not compared from
    // before its start.
    bool table = length >= 4 && (std::strcmp(name + length - 4, ".dbf") == 0 ||
                                 std::strcmp(name + length - 4, ".DBF") == 0);
    if (table && tTableBeingOpened) {
        return reinterpret_cast<SAFile>(std::fopen(tTableBeingOpened->string().c_str(), access));
    }
    return reinterpret_cast<SAFile>(std::fopen(name, access));
}

// shapelib 1.6 (the one Windows builds have) hands its hooks data of their own.
#if SHAPELIB_VERSION_MAJOR * 100 + SHAPELIB_VERSION_MINOR >= 106
SAFile OpenTableFileHook(const char* name, const char* access, void*) {
    return OpenTableFile(name, access);
}
#else
// Older shapelib hooks take just the two parameters, so the function itself serves as the hook.
constexpr auto OpenTableFileHook = OpenTableFile;
#endif

// Drops shapelib's messages; failures are noticed from the null handle or null record it returns.
void IgnoreError(const char*) {}

// Takes shapelib's description of the code page, which is null when the table declares none.
TableCodePage CodePageOf(const char* declared) {
    if (declared == nullptr) return TableCodePage::Unspecified;
    std::string_view text(declared);
    if (text.substr(0, 5) == "LDID/") {
        // The number is decimal while the constants are hexadecimal: "LDID/201" gives 201, which
        // is 0xC9, and so Windows-1251. Text that is no number gives 0 and ends as Unspecified.
        int ldid = std::atoi(declared + 5);
        if (ldid == kLdidRussianDos || ldid == kLdidRussianDos2) return TableCodePage::Dos866;
        if (ldid == kLdidRussianWindows) return TableCodePage::Windows1251;
        return TableCodePage::Unspecified;
    }
    // Searching inside the text accepts spellings such as "1251", "CP1251" and "windows-1251"
    // alike.
    if (text.find("1251") != std::string_view::npos) return TableCodePage::Windows1251;
    if (text.find("866") != std::string_view::npos) return TableCodePage::Dos866;
    return TableCodePage::Unspecified;
}

// Logical fields count as text because LogicalOf gives "True" or "False"; memo fields and unknown
// types fall under text too.
FieldType TypeOf(char dbaseType) {
    switch (dbaseType) {
        case 'N':
        case 'F':
            return FieldType::Number;
        case 'D':
            return FieldType::Date;
        default:
            return FieldType::Text;
    }
}

std::string_view TrimBlanks(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    // Without this return, substr would throw for a text of blanks alone.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Gives -1 when a character is not a digit, which the range tests in DateOf then refuse. The
// pieces passed in have at most four digits, so the value cannot overflow.
int Digits(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The value of a field, or nothing for bytes that are no value of the field's type.
using Read = std::optional<FieldValue>;

// Numbers are stored as text with a full stop, right-aligned in the field; blanks or asterisks
// alone are no number (the asterisks of an empty value).
Read NumberOf(std::string_view text) {
    text = TrimBlanks(text);
    // True for an empty text as well as for asterisks alone.
    if (text.find_first_not_of('*') == std::string_view::npos) return FieldValue();
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12.5" is read, but "12,5" stops at the comma and is
    // invalid, whatever the user's locale.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars also accepts "inf" and "nan"; NumberValue makes these empty.
    return NumberValue(value);
}

// Dates are stored as YYYYMMDD; blanks or zeros alone are no date.
Read DateOf(std::string_view text) {
    // Tested before the length, so that a blank field of another width is empty rather than
    // invalid.
    if (TrimBlanks(text).empty() || text == "00000000") return FieldValue();
    if (text.size() != 8) return std::nullopt;
    int year = Digits(text.substr(0, 4));
    int month = Digits(text.substr(4, 2));
    int day = Digits(text.substr(6, 2));
    // The month is checked before DaysInAMonth is called with it. For "20230229" the day 29
    // exceeds 28, so the value is invalid.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month)) {
        return std::nullopt;
    }
    return DateValue{EncodeDate(year, month, day)};
}

// Gives an empty value for other characters, such as "?" or a blank, so a logical field is never
// reported as invalid.
FieldValue LogicalOf(std::string_view text) {
    if (text.size() != 1) return {};
    if (std::string_view("TtYy").find(text[0]) != std::string_view::npos) {
        return std::string("True");
    }
    if (std::string_view("FfNn").find(text[0]) != std::string_view::npos) {
        return std::string("False");
    }
    return {};
}

// Where a field lies in the raw record. Offsets count from the deletion mark at byte 0, so the
// first field starts at 1.
struct Column {
    char type;
    int offset;
    int size;
};

// Lets handle_ close the table, also when the constructor throws after opening it.
struct HandleCloser {
    void operator()(DBFInfo* handle) const { DBFClose(handle); }
};

class DbaseTable : public TableReader {
public:
    explicit DbaseTable(const std::filesystem::path& file);

    const std::vector<FieldDef>& fields() const override { return fields_; }
    bool next(std::vector<FieldValue>& row) override;

private:
    Read value(const Column& column, std::string_view bytes) const;
    [[noreturn]] void fail(const char* what) const;
    [[noreturn]] void invalidValue(std::size_t field, int record) const;

    std::string name_;
    std::unique_ptr<DBFInfo, HandleCloser> handle_;
    TableCodePage codePage_ = TableCodePage::Unspecified;
    int records_ = 0;
    // Index from 0 of the record to read next. Once that record is read it equals the record's
    // number from 1, which error messages use.
    int nextRecord_ = 0;
    std::vector<Column> columns_;
    std::vector<FieldDef> fields_;
};

DbaseTable::DbaseTable(const std::filesystem::path& file) : name_(file.filename().string()) {
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = OpenTableFileHook;
    hooks.Error = IgnoreError;
    // The hook needs the real path only while DBFOpenLL runs, and the pointer refers to the
    // caller's object, so it is cleared afterwards.
    tTableBeingOpened = &file;
    handle_.reset(DBFOpenLL(file.string().c_str(), "rb", &hooks));
    tTableBeingOpened = nullptr;
    if (!handle_) fail("is not a dBASE table");

    std::error_code error;
    std::uintmax_t fileSize = std::filesystem::file_size(file, error);
    const DBFInfo& info = *handle_;
    // The product is computed in uintmax_t so that large counts do not overflow int. With a header
    // of 97 bytes and 10 records of 20, the file needs at least 297 bytes.
    if (error || info.nFields < 1 || info.nRecordLength < 1 || info.nRecords < 0 ||
        std::uintmax_t(info.nHeaderLength) +
                std::uintmax_t(info.nRecords) * std::uintmax_t(info.nRecordLength) >
            fileSize) {
        fail("is damaged");
    }
    // Set before the loop, which converts the field names with it.
    codePage_ = CodePageOf(DBFGetCodePage(handle_.get()));
    records_ = info.nRecords;
    for (int i = 0; i < info.nFields; ++i) {
        Column column{info.pachFieldType[i], info.panFieldOffset[i], info.panFieldSize[i]};
        // These bounds keep the substr calls in next() inside the record and off the deletion
        // mark. In a record of 21 bytes, a field at offset 1 may have at most 20.
        if (column.offset < 1 || column.size < 0 ||
            column.offset + column.size > info.nRecordLength) {
            fail("is damaged");
        }
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DBFGetFieldInfo(handle_.get(), i, name, nullptr, nullptr);
        columns_.push_back(column);
        fields_.push_back({TableTextToUtf8(name, codePage_), TypeOf(column.type)});
    }
}

void DbaseTable::fail(const char* what) const {
    throw EDatabaseError("'" + name_ + "' " + what);
}

void DbaseTable::invalidValue(std::size_t field, int record) const {
    throw EDatabaseError("Не удалось прочитать таблицу «" + name_ + "»: поле «" +
                         fields_[field].name + "» записи " + std::to_string(record) +
                         " содержит недопустимое значение.");
}

// The row must already have an element for each field, since values are assigned by index. Deleted
// records are passed over but still count in the record numbers.
bool DbaseTable::next(std::vector<FieldValue>& row) {
    while (nextRecord_ < records_) {
        // shapelib reuses the buffer it returns: the record is copied before anything else.
        const char* tuple = DBFReadTuple(handle_.get(), nextRecord_++);
        if (tuple == nullptr) fail("is damaged");
        // The length is given explicitly because a record may contain zero bytes. The constructor
        // made sure that it is at least 1, so record[0] exists.
        std::string record(tuple, static_cast<size_t>(handle_->nRecordLength));
        if (record[0] == '*') continue;
        for (size_t i = 0; i < columns_.size(); ++i) {
            const Column& column = columns_[i];
            Read read =
                value(column, std::string_view(record).substr(static_cast<size_t>(column.offset),
                                                              static_cast<size_t>(column.size)));
            if (!read) invalidValue(i, nextRecord_);
            row[i] = std::move(*read);
        }
        return true;
    }
    return false;
}

Read DbaseTable::value(const Column& column, std::string_view bytes) const {
    switch (column.type) {
        case 'C': {
            // Only trailing blanks are padding; leading ones are kept. For blanks alone
            // find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves an empty text.
            std::string_view text = bytes.substr(0, bytes.find_last_not_of(' ') + 1);
            if (text.empty()) return FieldValue();
            return TableTextToUtf8(text, codePage_);
        }
        case 'N':
        case 'F':
            return NumberOf(bytes);
        case 'D':
            return DateOf(bytes);
        case 'L':
            return LogicalOf(bytes);
        case 'M':
            // A memo lies in a file of its own that is not read: only an empty one reads.
            if (TrimBlanks(bytes).empty()) return FieldValue();
            return std::nullopt;
        // Other types read as empty, so the row still has one value per field.
        default:
            return FieldValue();
    }
}

}  // namespace

std::unique_ptr<TableReader> OpenDbaseTable(const std::filesystem::path& file) {
    return std::make_unique<DbaseTable>(file);
}
