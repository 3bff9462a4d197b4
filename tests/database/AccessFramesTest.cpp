/*
 * Checks the frame protocol that carries Access tables from the reader program, without starting a
 * process. Written produces bytes with the same WriteFrame call and payload helpers, and
 * MemorySource feeds them to a FrameReader, on which RowReader, ReadTables and ReadOpened work.
 * One test sends sound streams and compares what comes back. The other sends broken streams and
 * expects BadOutput for each.
 */
#include "database/AccessFrames.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace accesspipe;

// Frames as the reader program writes them.
class Written {
public:
    // WriteFrame writes to a C stream, so the bytes are collected in a temporary file, which the
    // system removes when the destructor closes it.
    Written() : file_(std::tmpfile()) {}
    ~Written() { std::fclose(file_); }

    // Returns the object itself so that frames can be chained in sending order. The empty default
    // payload serves frames that are only a signal, such as End.
    Written& frame(FrameType type, std::string_view payload = {}) {
        WriteFrame(file_, type, payload);
        return *this;
    }
    std::string bytes() const {
        // C requires a flush or a repositioning between writing and reading on the same stream;
        // the rewind then starts the read at the first frame. The result is a copy, so it outlives
        // the temporary Written at the end of a chain.
        std::fflush(file_);
        std::string all;
        std::rewind(file_);
        char chunk[4096];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file_)) > 0;)
            all.append(chunk, got);
        return all;
    }

private:
    std::FILE* file_;
};

TEST(AccessFrames, TablesAndRowsComeBackAsSent) {
    // A row is its values appended one after another in the order of the fields, each marked with
    // its own kind. That lets a Text field carry an empty value. The numbers 2.5 and 45000.5 are
    // exact in binary, so they can be compared for equality.
    std::string row;
    AppendNumber(row, 2.5);
    AppendText(row, "Хлеб");
    AppendDate(row, 45000.5);
    AppendEmpty(row);
    const std::string rows = Written()
                                 .frame(FrameType::Field, FieldPayload(FieldType::Number, "Цена"))
                                 .frame(FrameType::Field, FieldPayload(FieldType::Text, "Имя"))
                                 .frame(FrameType::Field, FieldPayload(FieldType::Date, "Дата"))
                                 .frame(FrameType::Field, FieldPayload(FieldType::Text, "Пусто"))
                                 .frame(FrameType::Row, row)
                                 .frame(FrameType::End)
                                 .bytes();
    MemorySource source(rows);
    FrameReader frames(source);
    RowReader reader(frames);
    // The constructor has already read the field frames, so the outcome and the fields are known
    // before the first call of next.
    ASSERT_EQ(reader.outcome(), RowReader::Outcome::Fields);
    ASSERT_EQ(reader.fields().size(), 4u);
    EXPECT_EQ(reader.fields()[0].name, "Цена");
    EXPECT_EQ(reader.fields()[2].type, FieldType::Date);
    std::vector<FieldValue> values;
    ASSERT_TRUE(reader.next(values));
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(std::get<double>(values[0]), 2.5);
    EXPECT_EQ(std::get<std::string>(values[1]), "Хлеб");
    EXPECT_EQ(std::get<DateValue>(values[2]).value, 45000.5);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(values[3]));
    // After the only row comes the End frame, which next reports as false and not as an error.
    EXPECT_FALSE(reader.next(values));

    // An empty table name is an ordinary entry in the list and must not be taken for its end.
    const std::string tables = Written()
                                   .frame(FrameType::Table, "Товары")
                                   .frame(FrameType::Table, "")
                                   .frame(FrameType::End)
                                   .bytes();
    MemorySource tableSource(tables);
    FrameReader tableFrames(tableSource);
    EXPECT_EQ(ReadTables(tableFrames), (std::vector<std::string>{"Товары", ""}));

    const std::string opened = Written().frame(FrameType::Opened).frame(FrameType::End).bytes();
    MemorySource openedSource(opened);
    FrameReader openedFrames(openedSource);
    EXPECT_TRUE(ReadOpened(openedFrames));
}

TEST(AccessFrames, WhatNoSoundReaderSendsIsRefused) {
    std::string number;
    AppendNumber(number, 1);
    const std::string field =
        Written().frame(FrameType::Field, FieldPayload(FieldType::Number, "a")).bytes();
    const std::string end = Written().frame(FrameType::End).bytes();
    const std::string good = field + Written().frame(FrameType::Row, number).bytes() + end;
    struct Case {
        const char* title;
        std::string bytes;
    };
    // A frame starts with a kind letter and four length bytes. Strings with zero bytes are built
    // with an explicit size of 5, as a C string would stop at the first zero. Cutting three bytes
    // off the good stream leaves two of the five that make up its End frame. The text value that
    // is too long claims 255 bytes, while its row has none left.
    const Case cases[] = {
        {"nothing at all", ""},
        {"no end", field + Written().frame(FrameType::Row, number).bytes()},
        {"cut inside a frame", good.substr(0, good.size() - 3)},
        {"an unknown frame", field + std::string("Z\0\0\0\0", 5) + end},
        {"a frame longer than the limit", field + std::string("R\xFF\xFF\xFF\x7F", 5)},
        {"more after the end", good + end},
        {"a row of too few values", field + Written().frame(FrameType::Row, "").bytes() + end},
        {"a row of too many values",
         field + Written().frame(FrameType::Row, number + number).bytes() + end},
        {"a value of an unknown kind",
         field + Written().frame(FrameType::Row, "\x07").bytes() + end},
        {"a text longer than its row",
         field + Written().frame(FrameType::Row, std::string("\x03\xFF\0\0\0", 5)).bytes() + end},
        {"a field of an unknown kind", Written().frame(FrameType::Field, "\x09x").bytes() + end},
        {"a table name among the rows",
         field + Written().frame(FrameType::Table, "x").bytes() + end},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        MemorySource source(c.bytes);
        FrameReader frames(source);
        // Some faults show while the constructor reads the fields, others only in a row or after
        // the End frame. Construction and a loop to the last row therefore stand in the same
        // checked block.
        EXPECT_THROW(
            {
                RowReader reader(frames);
                std::vector<FieldValue> row;
                while (reader.next(row)) {
                }
            },
            BadOutput);
    }
}

}  // namespace
