/*
 * Checks the header in this process first, and only a file that passes is handed to a reader
 * process. The two one-shot queries run the reader through to its exit inside RunReader, while an
 * opened table keeps its reader alive and pulls rows from it on demand. Either way BadOutput, the
 * pipe layer's failure, becomes an EDatabaseError naming the file before it reaches the caller.
 */
#include "database/AccessFile.h"

#include <cstring>

#include "database/AccessFrames.h"
#include "database/AccessProcess.h"
#include "platform/Exception.h"
#include "platform/RegularFile.h"

namespace {

bool HasAccessHeader(const std::filesystem::path& file) {
    RegularFile opened(file.string());
    char head[20] = {};
    if (!opened.isOpen() || ReadAt(opened.fd(), head, sizeof head, 0) != sizeof head) return false;
    // Offset 4 up to 20 is 16 bytes: the 15 characters of the name and its closing NUL, so a
    // longer name with the same start does not match. A file shorter than 20 bytes has failed
    // above.
    return std::memcmp(head + 4, "Standard Jet DB", 16) == 0 ||
           std::memcmp(head + 4, "Standard ACE DB", 16) == 0;
}

EDatabaseError NotAccess(const std::filesystem::path& file) {
    return EDatabaseError("'" + file.filename().string() + "' is not an Access database");
}

// A reader that crashed, ran past its limits or sent what no sound reader sends.
EDatabaseError Unreadable(const std::filesystem::path& file) {
    return EDatabaseError("Не удалось прочитать базу данных «" + file.string() +
                          "»: файл повреждён.");
}

// Runs the reader on `file` in `mode` and reads its reply with `read`.
template <typename Read>
auto RunReader(const std::filesystem::path& file, const char* mode, Read read,
               std::chrono::milliseconds timeLimit = AccessProcess::TimeLimit) {
    try {
        AccessProcess reader({mode, file.string()}, timeLimit);
        accesspipe::FrameReader frames(reader);
        auto result = read(frames);
        // A complete reply is not enough: a reader that then crashes or exits with a nonzero
        // status makes the result void. When `read` throws instead, the destructor of `reader`
        // ends the process.
        reader.finish();
        return result;
    } catch (const accesspipe::BadOutput&) {
        throw Unreadable(file);
    }
}

// Member order matters: frames_ holds a reference to reader_, and rows_ one to frames_, so each
// must be built after and destroyed before what it refers to.
class AccessTable : public TableReader {
public:
    AccessTable(const std::filesystem::path& file, const std::string& name,
                std::chrono::milliseconds timeLimit)
        : file_(file), reader_({"rows", file.string(), name}, timeLimit), frames_(reader_) {
        try {
            // Built here and not in the initialiser list, so that a bad start of the reply is
            // caught with file_ at hand.
            rows_.emplace(frames_);
        } catch (const accesspipe::BadOutput&) {
            throw Unreadable(file_);
        }
        if (rows_->outcome() == accesspipe::RowReader::Outcome::NotAccess) throw NotAccess(file_);
        if (rows_->outcome() == accesspipe::RowReader::Outcome::Missing) {
            throw EDatabaseError("Table does not exist: '" + name + "'");
        }
    }

    const std::vector<FieldDef>& fields() const override { return rows_->fields(); }

    bool next(std::vector<FieldValue>& row) override {
        try {
            if (rows_->next(row)) return true;
            // The rows already handed out stand, but the end of the table is reported only once
            // the reader has exited with status 0.
            reader_.finish();
            return false;
        } catch (const accesspipe::BadOutput&) {
            throw Unreadable(file_);
        }
    }

private:
    std::filesystem::path file_;
    AccessProcess reader_;
    accesspipe::FrameReader frames_;
    std::optional<accesspipe::RowReader> rows_;
};

}  // namespace

bool IsAccessFile(const std::filesystem::path& file) {
    return HasAccessHeader(file) && RunReader(file, "open", accesspipe::ReadOpened);
}

std::vector<std::string> AccessTables(const std::filesystem::path& file,
                                      std::chrono::milliseconds timeLimit) {
    if (!HasAccessHeader(file)) return {};
    return RunReader(file, "tables", accesspipe::ReadTables, timeLimit);
}

std::unique_ptr<TableReader> OpenAccessTable(const std::filesystem::path& file,
                                             const std::string& name,
                                             std::chrono::milliseconds timeLimit) {
    if (!HasAccessHeader(file)) throw NotAccess(file);
    try {
        return std::make_unique<AccessTable>(file, name, timeLimit);
    } catch (const accesspipe::BadOutput&) {
        // Catches what the initialiser list of AccessTable lets through, such as a reader that did
        // not start.
        throw Unreadable(file);
    }
}
