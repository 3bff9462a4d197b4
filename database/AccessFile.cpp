#include "database/AccessFile.h"

#include <mdbtools.h>

#include <charconv>
#include <cstring>
#include <fstream>

#include "platform/Exception.h"

namespace {

struct HandleCloser {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
using AccessHandle = std::unique_ptr<MdbHandle, HandleCloser>;

struct TableFreer {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

bool HasAccessHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[20] = {};
    in.read(head, sizeof head);
    return in.gcount() == sizeof head && (std::memcmp(head + 4, "Standard Jet DB", 16) == 0 ||
                                          std::memcmp(head + 4, "Standard ACE DB", 16) == 0);
}

AccessHandle OpenDatabase(const std::filesystem::path& file) {
    AccessHandle mdb(HasAccessHeader(file) ? mdb_open(file.c_str(), MDB_NOFLAGS) : nullptr);
    if (!mdb) throw EDatabaseError("'" + file.filename().string() + "' is not an Access database");
    return mdb;
}

// The catalog entries of the user tables; they belong to the handle.
std::vector<MdbCatalogEntry*> UserTables(MdbHandle* mdb) {
    std::vector<MdbCatalogEntry*> tables;
    GPtrArray* catalog = mdb_read_catalog(mdb, MDB_TABLE);
    if (catalog == nullptr) return tables;
    for (guint i = 0; i < catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
        if (mdb_is_user_table(entry)) tables.push_back(entry);
    }
    return tables;
}

FieldType TypeOf(int accessType) {
    switch (accessType) {
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT:
        case MDB_MONEY:
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_NUMERIC:
            return FieldType::Number;
        case MDB_DATETIME:
            return FieldType::Date;
        default:
            return FieldType::Text;
    }
}

// mdbtools gives these columns as text in the bound buffers; the others are read from the
// row's bytes.
bool ReadAsText(int accessType) {
    return accessType == MDB_TEXT || accessType == MDB_MEMO || accessType == MDB_NUMERIC;
}

int FixedSize(int accessType) {
    switch (accessType) {
        case MDB_BYTE:
            return 1;
        case MDB_INT:
            return 2;
        case MDB_LONGINT:
        case MDB_FLOAT:
            return 4;
        case MDB_MONEY:
        case MDB_DOUBLE:
        case MDB_DATETIME:
            return 8;
        default:
            return 0;
    }
}

FieldValue NumberOfText(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    return NumberValue(value);
}

class AccessTable : public TableReader {
public:
    AccessTable(const std::filesystem::path& file, const std::string& name);

    const std::vector<FieldDef>& fields() const override { return fields_; }
    bool next(std::vector<FieldValue>& row) override;

private:
    FieldValue value(size_t index) const;

    AccessHandle mdb_;
    std::unique_ptr<MdbTableDef, TableFreer> table_;
    std::vector<MdbColumn*> columns_;
    std::vector<std::vector<char>> bound_;
    std::vector<FieldDef> fields_;
};

AccessTable::AccessTable(const std::filesystem::path& file, const std::string& name)
    : mdb_(OpenDatabase(file)) {
    for (MdbCatalogEntry* entry : UserTables(mdb_.get())) {
        if (name == entry->object_name) {
            table_.reset(mdb_read_table(entry));
            break;
        }
    }
    if (!table_) throw EDatabaseError("Table does not exist: '" + name + "'");
    mdb_read_columns(table_.get());
    mdb_rewind_table(table_.get());
    bound_.resize(table_->num_cols);
    for (unsigned i = 0; i < table_->num_cols; ++i) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, i));
        columns_.push_back(column);
        fields_.push_back({column->name, TypeOf(column->col_type)});
        if (ReadAsText(column->col_type)) {
            bound_[i].assign(mdb_->bind_size, '\0');
            mdb_bind_column(table_.get(), static_cast<int>(i) + 1, bound_[i].data(), nullptr);
        }
    }
}

bool AccessTable::next(std::vector<FieldValue>& row) {
    if (!mdb_fetch_row(table_.get())) return false;
    for (size_t i = 0; i < columns_.size(); ++i)
        row[i] = value(i);
    return true;
}

FieldValue AccessTable::value(size_t index) const {
    const MdbColumn& column = *columns_[index];
    // A yes/no value lives in the row's null mask: mdbtools reports a cleared bit as length 1.
    if (column.col_type == MDB_BOOL) return std::string(column.cur_value_len ? "False" : "True");
    if (column.cur_value_len == 0) return {};
    if (ReadAsText(column.col_type)) {
        std::string text(bound_[index].data());
        if (column.col_type == MDB_NUMERIC) return NumberOfText(text);
        return text;
    }
    int size = FixedSize(column.col_type);
    if (size == 0 || column.cur_value_len < size ||
        column.cur_value_start + size > static_cast<int>(mdb_->fmt->pg_size)) {
        return {};
    }
    void* page = mdb_->pg_buf;
    int at = column.cur_value_start;
    switch (column.col_type) {
        case MDB_BYTE:
            return double(mdb_get_byte(page, at));
        case MDB_INT:
            return double(mdb_get_int16(page, at));
        case MDB_LONGINT:
            return double(mdb_get_int32(page, at));
        case MDB_FLOAT:
            return NumberValue(mdb_get_single(page, at));
        case MDB_DOUBLE:
            return NumberValue(mdb_get_double(page, at));
        case MDB_DATETIME:
            return DateFieldValue(mdb_get_double(page, at));
        case MDB_MONEY: {
            // A signed 64-bit count of ten-thousandths, little-endian.
            std::uint64_t units = 0;
            for (int k = 7; k >= 0; --k)
                units = units << 8 | mdb_->pg_buf[at + k];
            return double(static_cast<std::int64_t>(units)) / 10000.0;
        }
        default:
            return {};
    }
}

}  // namespace

bool IsAccessFile(const std::filesystem::path& file) {
    try {
        OpenDatabase(file);
        return true;
    } catch (const EDatabaseError&) {
        return false;
    }
}

std::vector<std::string> AccessTables(const std::filesystem::path& file) {
    std::vector<std::string> names;
    try {
        AccessHandle mdb = OpenDatabase(file);
        for (MdbCatalogEntry* entry : UserTables(mdb.get()))
            names.emplace_back(entry->object_name);
    } catch (const EDatabaseError&) {
    }
    return names;
}

std::unique_ptr<TableReader> OpenAccessTable(const std::filesystem::path& file,
                                             const std::string& name) {
    return std::make_unique<AccessTable>(file, name);
}
