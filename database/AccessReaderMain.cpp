// tetrad-access-reader MODE FILE [TABLE]: reads an Access database through mdbtools and sends
// what it read to standard output in the frames of AccessFrames.h. The program runs it in a
// process of its own, because mdbtools crashes and loops on damaged files; so this program
// first limits its own memory and processor time, and it checks every result mdbtools gives.
//   open    whether the file opens as an Access database
//   tables  the user tables in catalog order
//   rows    the fields and rows of the user table TABLE
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <sys/resource.h>
#endif
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/AccessFrames.h"
#include "platform/Convert.h"
#include "platform/ProcessLocale.h"

// mdbtools.h opens a C block around glib's headers, which include C++ ones of their own when
// they are read for the first time: after the standard headers above, they are not.
#include <mdbtools.h>

namespace {

using accesspipe::FrameType;

#ifdef _WIN32
// The same limits through a job object of this process alone; a crash ends it without the
// system's error box, and its frames go out as bytes, not as text with carriage returns.
void LimitThisProcess() {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags =
        JOB_OBJECT_LIMIT_PROCESS_MEMORY | JOB_OBJECT_LIMIT_PROCESS_TIME;
    limits.ProcessMemoryLimit = SIZE_T(512) << 20;
    limits.BasicLimitInformation.PerProcessUserTimeLimit.QuadPart = 10LL * 10'000'000;
    if (HANDLE job = CreateJobObjectA(nullptr, nullptr)) {
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        AssignProcessToJobObject(job, GetCurrentProcess());
    }
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    _setmode(_fileno(stdout), _O_BINARY);
}
#else
void Limit(int resource, rlim_t value) {
    const rlimit limit{value, value};
    ::setrlimit(resource, &limit);
}

// Memory, processor time, and no core files of the crashes that are expected here. Sanitizer
// builds reserve terabytes of address space for their shadow memory, so they get no limit
// on it.
void LimitThisProcess() {
#ifndef TETRAD_SANITIZED
    Limit(RLIMIT_AS, rlim_t(512) << 20);
#endif
    Limit(RLIMIT_CPU, 10);
    Limit(RLIMIT_CORE, 0);
}
#endif

[[noreturn]] void Finish(FrameType last) {
    accesspipe::WriteFrame(stdout, last, {});
    if (last != FrameType::End) accesspipe::WriteFrame(stdout, FrameType::End, {});
    // mdbtools' own clean-up is not trusted with a damaged file.
    std::fflush(stdout);
    ::_exit(std::ferror(stdout) ? 1 : 0);
}

bool HasAccessHeader(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    char head[20] = {};
    const bool read = std::fread(head, 1, sizeof head, file) == sizeof head;
    std::fclose(file);
    return read && (std::memcmp(head + 4, "Standard Jet DB", 16) == 0 ||
                    std::memcmp(head + 4, "Standard ACE DB", 16) == 0);
}

MdbHandle* Open(const char* path) {
    MdbHandle* mdb = HasAccessHeader(path) ? mdb_open(path, MDB_NOFLAGS) : nullptr;
    if (!mdb || !mdb->fmt || mdb->fmt->pg_size == 0) Finish(FrameType::NotAccess);
    return mdb;
}

// The catalog entries of the user tables; they belong to the handle.
std::vector<MdbCatalogEntry*> UserTables(MdbHandle* mdb) {
    std::vector<MdbCatalogEntry*> tables;
    GPtrArray* catalog = mdb_read_catalog(mdb, MDB_TABLE);
    if (!catalog) return tables;
    for (guint i = 0; i < catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
        if (entry && mdb_is_user_table(entry)) tables.push_back(entry);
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

class TableRows {
public:
    TableRows(MdbHandle* mdb, MdbTableDef* table) : mdb_(mdb), table_(table) {}

    // Binds the columns and sends the fields; false when the columns cannot be read.
    bool start() {
        GPtrArray* columns = mdb_read_columns(table_);
        if (!columns || !table_->columns || table_->columns->len != table_->num_cols ||
            table_->num_cols > accesspipe::MaxFields || mdb_->bind_size == 0) {
            return false;
        }
        bound_.resize(table_->num_cols);
        for (unsigned i = 0; i < table_->num_cols; ++i) {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, i));
            if (!column) return false;
            columns_.push_back(column);
            if (ReadAsText(column->col_type)) {
                bound_[i].assign(mdb_->bind_size + 1, '\0');
                if (mdb_bind_column(table_, int(i) + 1, bound_[i].data(), nullptr) < 0)
                    return false;
            }
        }
        if (mdb_rewind_table(table_) != 0) return false;
        for (MdbColumn* column : columns_) {
            accesspipe::WriteFrame(
                stdout, FrameType::Field,
                accesspipe::FieldPayload(TypeOf(column->col_type), column->name));
        }
        return true;
    }

    void send() {
        std::string row;
        while (mdb_fetch_row(table_)) {
            row.clear();
            for (std::size_t i = 0; i < columns_.size(); ++i)
                append(row, i);
            accesspipe::WriteFrame(stdout, FrameType::Row, row);
        }
    }

private:
    void append(std::string& row, std::size_t index) const {
        const MdbColumn& column = *columns_[index];
        // A yes/no value lives in the row's null mask: mdbtools reports a cleared bit as length 1.
        if (column.col_type == MDB_BOOL) {
            accesspipe::AppendText(row, column.cur_value_len ? "False" : "True");
            return;
        }
        if (column.cur_value_len == 0) return accesspipe::AppendEmpty(row);
        if (ReadAsText(column.col_type)) {
            const std::vector<char>& text = bound_[index];
            const std::string value(text.data(), strnlen(text.data(), text.size()));
            if (column.col_type != MDB_NUMERIC) return accesspipe::AppendText(row, value);
            const std::optional<double> number = TryStrToFloat(value, FormatSettings{'.'});
            if (!number) return accesspipe::AppendEmpty(row);
            return accesspipe::AppendNumber(row, *number);
        }
        const int size = FixedSize(column.col_type);
        const int at = column.cur_value_start;
        if (size == 0 || column.cur_value_len < size || at < 0 ||
            at + size > static_cast<int>(mdb_->fmt->pg_size)) {
            return accesspipe::AppendEmpty(row);
        }
        void* page = mdb_->pg_buf;
        switch (column.col_type) {
            case MDB_BYTE:
                return accesspipe::AppendNumber(row, mdb_get_byte(page, at));
            case MDB_INT:
                return accesspipe::AppendNumber(row, mdb_get_int16(page, at));
            case MDB_LONGINT:
                return accesspipe::AppendNumber(row, mdb_get_int32(page, at));
            case MDB_FLOAT:
                return accesspipe::AppendNumber(row, mdb_get_single(page, at));
            case MDB_DOUBLE:
                return accesspipe::AppendNumber(row, mdb_get_double(page, at));
            case MDB_DATETIME:
                return accesspipe::AppendDate(row, mdb_get_double(page, at));
            case MDB_MONEY: {
                // A signed 64-bit count of ten-thousandths, little-endian.
                std::uint64_t units = 0;
                for (int k = 7; k >= 0; --k)
                    units = units << 8 | mdb_->pg_buf[at + k];
                return accesspipe::AppendNumber(row,
                                                double(static_cast<std::int64_t>(units)) / 10000.0);
            }
            default:
                return accesspipe::AppendEmpty(row);
        }
    }

    MdbHandle* mdb_;
    MdbTableDef* table_;
    std::vector<MdbColumn*> columns_;
    std::vector<std::vector<char>> bound_;
};

int Rows(MdbHandle* mdb, const std::string& name) {
    for (MdbCatalogEntry* entry : UserTables(mdb)) {
        if (name != entry->object_name) continue;
        MdbTableDef* table = mdb_read_table(entry);
        if (!table) return 1;
        TableRows rows(mdb, table);
        if (!rows.start()) return 1;
        rows.send();
        Finish(FrameType::End);
    }
    Finish(FrameType::Missing);
}

}  // namespace

int main(int argc, char** argv) {
    UseCNumbers();
    LimitThisProcess();
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc < 3 || (mode == "rows" ? argc != 4 : argc != 3)) return 2;
    MdbHandle* mdb = Open(argv[2]);
    if (mode == "open") Finish(FrameType::Opened);
    if (mode == "tables") {
        for (MdbCatalogEntry* entry : UserTables(mdb))
            accesspipe::WriteFrame(stdout, FrameType::Table, entry->object_name);
        Finish(FrameType::End);
    }
    if (mode == "rows") return Rows(mdb, argv[3]);
    return 2;
}
