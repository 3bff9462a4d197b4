/*
 * Reads a Paradox table row by row through pxlib and turns the raw bytes of its records into field
 * values. The constructor checks the file first, then opens it in pxlib and works out the code
 * page, the column layout and the field definitions from the header. After that next() loads one
 * record into a shared buffer and value() decodes it column by column, by Paradox type. Bytes that
 * stand for no value, or for one that cannot be decoded, become an empty FieldValue, while a file
 * or record that pxlib refuses raises EDatabaseError.
 */
#include "database/ParadoxTable.h"

extern "C" {
#include <paradox.h>
}

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>

#include "database/ParadoxCheck.h"
#include "database/TableText.h"
#include "platform/Exception.h"

namespace {

// Days from 1 January of year 1, which Paradox counts as day 1, to the date values' day 0.
constexpr double kDateDelta = 693594;
// A memo field ends with 10 bytes that locate the memo; the bytes before hold its start.
constexpr int kMemoTail = 10;

struct Column {
    int type;
    int size;
    int offset;
};

// The kinds have to agree with what ParadoxTable::value returns for the same type: times and
// logical values are delivered there as strings, so they fall under Text here, along with alpha
// and memo fields.
FieldType TypeOf(int paradoxType) {
    switch (paradoxType) {
        case pxfShort:
        case pxfLong:
        case pxfAutoInc:
        case pxfCurrency:
        case pxfNumber:
        case pxfBCD:
            return FieldType::Number;
        case pxfDate:
        case pxfTimestamp:
            return FieldType::Date;
        default:
            return FieldType::Text;
    }
}

TableCodePage CodePageOf(int dosCodePage) {
    if (dosCodePage == 866) return TableCodePage::Dos866;
    if (dosCodePage == 1251) return TableCodePage::Windows1251;
    return TableCodePage::Unspecified;
}

// A BCD number: the first byte holds the sign (bit 7 set for positive) and the count of
// decimals, the 16 bytes after it 32 digits, one per nibble, inverted when negative.
FieldValue BcdValue(const unsigned char* data) {
    // Zero in the first byte marks an empty field; a positive number has bit 7 set, so it cannot
    // be mistaken for one.
    if (data[0] == 0) return {};
    bool negative = (data[0] & 0x80) == 0;
    int decimals = data[0] & 0x3F;
    if (decimals > 32) return {};
    double value = 0;
    // Nibble i lies in byte i / 2, the high half first, so counting from 2 skips the sign byte and
    // 33 is the low half of byte 16. With a first byte of 0xC2 and digits ending in 12345, the
    // loop gives 12345 and the division by 100 gives 123.45.
    for (int i = 2; i < 34; ++i) {
        int nibble = i % 2 ? data[i / 2] & 0x0F : data[i / 2] >> 4;
        if (negative) nibble ^= 0x0F;
        if (nibble > 9) return {};
        value = value * 10 + nibble;
    }
    value /= std::pow(10.0, decimals);
    return NumberValue(negative ? -value : value);
}

// A long integer: big-endian with its sign bit inverted, all zero bytes for an empty value.
// (pxlib's own reader tests those four bytes as a long of eight on 64-bit machines.)
std::optional<long> LongValue(const char* data) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    // Flipping the top bit restores two's complement: bytes 80 00 00 05 give 5, and 7F FF FF FF
    // give -1. Four zero bytes would be the lowest 32-bit value, which is given up to mark an
    // empty field.
    std::uint32_t raw = std::uint32_t(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
    if (raw == 0) return std::nullopt;
    return static_cast<std::int32_t>(raw ^ 0x80000000u);
}

// Milliseconds since midnight as hh:mm:ss, with the fraction of a second cut off: 45296789 gives
// 12:34:56. A count outside one day reads as empty.
FieldValue TimeValue(long ms) {
    if (ms < 0 || ms >= 86400000) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", ms / 3600000, ms / 60000 % 60,
                  ms / 1000 % 60);
    return std::string(text);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct DocumentDeleter {
    void operator()(pxdoc_t* doc) const { PX_delete(doc); }
};

class ParadoxTable : public TableReader {
public:
    explicit ParadoxTable(const std::filesystem::path& file);

    const std::vector<FieldDef>& fields() const override { return fields_; }
    bool next(std::vector<FieldValue>& row) override;

private:
    FieldValue value(const Column& column, char* data) const;
    FieldValue text(const char* data, int size) const;
    [[noreturn]] void fail(const char* what) const;

    std::string name_;
    // pxlib reads through the file and does not close it: the document goes first.
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::unique_ptr<pxdoc_t, DocumentDeleter> doc_;
    TableCodePage codePage_ = TableCodePage::Unspecified;
    bool pxlibConverts_ = false;
    int records_ = 0;
    int nextRecord_ = 0;
    // One raw record, overwritten as next() moves on; value() gets pointers into it.
    std::vector<char> record_;
    std::vector<Column> columns_;
    std::vector<FieldDef> fields_;
};

// Given to pxlib as its error handler so that it reports nothing by itself; failures show in the
// return values that the constructor and next() test.
void IgnoreError(pxdoc_t*, int, const char*, void*) {}

ParadoxTable::ParadoxTable(const std::filesystem::path& file) : name_(file.filename().string()) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream check(file, std::ios::binary);
    if (error || !check) fail("cannot be opened");
    // The check runs on its own stream before pxlib gets the file, so a file with a problem is
    // refused without being parsed by the library.
    if (const char* problem = ParadoxTableProblem(check, size)) fail(problem);
    file_.reset(std::fopen(file.string().c_str(), "rb"));
    if (!file_) fail("cannot be opened");
    doc_.reset(PX_new3(IgnoreError, nullptr, nullptr, nullptr, nullptr));
    if (!doc_) fail("cannot be opened");
    if (PX_open_fp(doc_.get(), file_.get()) < 0) {
        // A failed open may leave the freed block index behind it.
        doc_->px_indexdata = nullptr;
        // The throw destroys doc_ and so runs PX_delete, which is why the pointer has to be
        // cleared before it.
        fail("is not a Paradox table");
    }

    const pxhead_t* head = doc_->px_head;
    codePage_ = CodePageOf(head->px_doscodepage);
    // While this is false, value() leaves alpha fields to text(), which converts them by
    // codePage_.
    pxlibConverts_ =
        codePage_ != TableCodePage::Unspecified && PX_set_targetencoding(doc_.get(), "UTF-8") == 0;
    records_ = head->px_numrecords;
    record_.resize(static_cast<size_t>(head->px_recordsize));
    int offset = 0;
    // Fields lie one after another in the record, so the running sum of their lengths is the
    // offset: lengths 10, 4 and 8 give offsets 0, 10 and 14.
    for (int i = 0; i < head->px_numfields; ++i) {
        const pxfield_t& field = head->px_fields[i];
        columns_.push_back({field.px_ftype, field.px_flen, offset});
        offset += field.px_flen;
        fields_.push_back({TableTextToUtf8(field.px_fname, codePage_), TypeOf(field.px_ftype)});
    }
}

void ParadoxTable::fail(const char* what) const {
    throw EDatabaseError("'" + name_ + "' " + what);
}

bool ParadoxTable::next(std::vector<FieldValue>& row) {
    if (nextRecord_ >= records_) return false;
    if (PX_get_record(doc_.get(), nextRecord_++, record_.data()) == nullptr) fail("is damaged");
    // The caller's row must already have an element for each column, since values are stored by
    // index.
    for (size_t i = 0; i < columns_.size(); ++i) {
        row[i] = value(columns_[i], record_.data() + columns_[i].offset);
    }
    return true;
}

FieldValue ParadoxTable::text(const char* data, int size) const {
    // A text that fills its field has no terminating zero, so the search for one stops at the
    // field's size.
    size_t length = strnlen(data, static_cast<size_t>(size));
    if (length == 0) return {};
    return TableTextToUtf8(std::string_view(data, length), codePage_);
}

FieldValue ParadoxTable::value(const Column& column, char* data) const {
    short small = 0;
    double real = 0;
    char flag = 0;
    switch (column.type) {
        case pxfAlpha:
            if (pxlibConverts_) {
                char* converted = nullptr;
                // A result of 0 means an empty field. A positive one comes with a string from the
                // document's allocator, which has to go back through doc_->free. A negative one
                // falls through to text(), which converts the raw bytes instead.
                int result = PX_get_data_alpha(doc_.get(), data, column.size, &converted);
                if (result == 0) return {};
                if (result > 0) {
                    std::string utf8(converted);
                    doc_->free(doc_.get(), converted);
                    return utf8;
                }
            }
            return text(data, column.size);
        case pxfShort:
            if (PX_get_data_short(doc_.get(), data, 2, &small) == 0) return {};
            return double(small);
        case pxfLong:
        case pxfAutoInc:
        case pxfDate:
        case pxfTime: {
            std::optional<long> whole = LongValue(data);
            if (!whole) return {};
            if (column.type == pxfDate) return DateFieldValue(*whole - kDateDelta);
            if (column.type == pxfTime) return TimeValue(*whole);
            return double(*whole);
        }
        case pxfCurrency:
        case pxfNumber:
            if (PX_get_data_double(doc_.get(), data, 8, &real) == 0) return {};
            return NumberValue(real);
        case pxfTimestamp:
            if (PX_get_data_double(doc_.get(), data, 8, &real) == 0) return {};
            // Timestamps count milliseconds from the same origin as dates, so dividing by the
            // length of a day gives the day number with the time as its fraction.
            return DateFieldValue(real / MSecsPerDay - kDateDelta);
        case pxfBCD:
            return BcdValue(reinterpret_cast<const unsigned char*>(data));
        case pxfLogical:
            if (PX_get_data_byte(doc_.get(), data, 1, &flag) == 0) return {};
            return std::string(flag ? "True" : "False");
        case pxfMemoBLOb:
        case pxfFmtMemoBLOb: {
            int inRecord = column.size - kMemoTail;
            const unsigned char* tail = reinterpret_cast<const unsigned char*>(data) + inRecord;
            std::uint32_t memoSize =
                tail[4] | tail[5] << 8 | tail[6] << 16 | std::uint32_t(tail[7]) << 24;
            // The size is stored low byte first in bytes 4 to 7 of the tail. A field of 20 bytes
            // has 10 left for the text: a memo of 7 bytes is read from them, while one of 25 does
            // not fit in the record and reads as empty.
            if (memoSize > std::uint32_t(inRecord)) return {};
            return text(data, static_cast<int>(memoSize));
        }
        default:
            return {};
    }
}

}  // namespace

std::unique_ptr<TableReader> OpenParadoxTable(const std::filesystem::path& file) {
    return std::make_unique<ParadoxTable>(file);
}
