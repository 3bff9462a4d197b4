/*
 * Checks the import of goods from text files with one "name|price" record per line. A table of
 * byte strings covers trimming, line ends, length limits and error messages; separate tests cover
 * files that cannot be read, very long runs of blanks and repeated imports. Two outcomes must be
 * kept apart: a malformed record throws EConvertError and leaves the list's Count alone, while a
 * file that cannot be opened raises no error and sets Count to 0.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <optional>
#include <vector>

#include "goods/TextImport.h"
#include "platform/Exception.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempDir.h"

namespace {

// Makes "1,5" a valid price and "1.5" an error. It is passed to each import as an argument.
const FormatSettings kRussian = FormatSettings::Russian();

struct Item {
    std::string name;
    double price;
    bool operator==(const Item&) const = default;
};

// When error is set, items is not looked at.
struct TextCase {
    const char* title;
    std::string bytes;
    std::vector<Item> items;           // what the list holds afterwards (Count = size)
    std::optional<std::string> error;  // the conversion error's message instead
};

// The longest name that fits. This and the two message texts must stay above kCases, which is
// built from them at start-up in order of definition.
const std::string kLong255(255, 'x');
const std::string kNoSeparator = " файла товаров: нет разделителя «|» между наименованием и ценой.";
// The limit applies to the text before trimming: 252 zeros and "1,5" make 255 characters and pass,
// one more zero fails. Blanks past the limit are dropped, but any other character there is an
// error, as in "1", 254 blanks and "9tail".
const std::string kLongPrice = " файла товаров: цена длиннее 255 символов.";

// Repeats a whole byte sequence, since std::string's fill constructor repeats a single byte and a
// Cyrillic letter takes two in UTF-8.
std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// The same slip can give different errors. A last name without "|" fails as an empty price if the
// file ends there, but with a line number if a line feed follows. A name that is too long loses
// its 256th character and the rest is read as the price: after 255 letters, "yz|7" loses "y" and
// "z|7" fails to convert. The limit counts characters in UTF-8, so 255 four-byte characters, 1020
// bytes, still fit.
const TextCase kCases[] = {
    {"two records", "A|1,5\nB|2\n", {{"A", 1.5}, {"B", 2}}, {}},
    {"no final line feed", "A|1,5\nB|2", {{"A", 1.5}, {"B", 2}}, {}},
    {"CR LF", "A|1,5\r\nB|2\r\n", {{"A", 1.5}, {"B", 2}}, {}},
    {"blanks and blank lines",
     "\n\n  A  |  1,5 \n\n\t B\t| 2\t\n\n  \n",
     {{"A", 1.5}, {"B", 2}},
     {}},
    {"empty file", "", {}, {}},
    {"only blanks and line ends", " \n\r\n\t \n", {}, {}},
    {"lone CR is an ordinary byte", "A\rB|3\n", {{"A\rB", 3}}, {}},
    {"inner blanks stay", "Хлеб белый | 25,5\n", {{"Хлеб белый", 25.5}}, {}},
    {"Windows-1251 bytes", "\xd5\xeb\xe5\xe1|10\n", {{"\xd5\xeb\xe5\xe1", 10}}, {}},
    {"negative and zero prices", "a|-1\nb|0\nc|1e2\n", {{"a", -1}, {"b", 0}, {"c", 100}}, {}},
    {"a name of 255 bytes", kLong255 + "|7\n", {{kLong255, 7}}, {}},
    {"wrong decimal separator", "A|1.5\n", {}, "'1.5' is not a valid floating point value"},
    {"record starting with the separator", "|5\n", {}, "'' is not a valid floating point value"},
    {"name without separator at the end",
     "A|1\nlonely",
     {},
     "'' is not a valid floating point value"},
    {"name and separator only", "A|1\nB|", {}, "'' is not a valid floating point value"},
    // The 256th byte of a long name is dropped and the rest starts the price part.
    {"a name of 256 bytes", kLong255 + "yz|7\n", {}, "'z|7' is not a valid floating point value"},

    // A line with text and no "|" before its line break cannot be a record.
    {"a line without separator", "A\nB|2\n", {}, "Строка 1" + kNoSeparator},
    {"a line without separator between records", "A|1\nB\nC|2\n", {}, "Строка 2" + kNoSeparator},
    {"counted over blank lines and CR LF",
     "\r\nA|1\r\n  \r\n\tB \r\nC|2\r\n",
     {},
     "Строка 4" + kNoSeparator},
    {"a last line without separator before a line feed",
     "A|1\nlonely\n",
     {},
     "Строка 2" + kNoSeparator},
    {"a long line without separator",
     "A|1\n" + std::string(300, 'x') + "\nB|2\n",
     {},
     "Строка 2" + kNoSeparator},
    {"a line without separator longer than any part",
     std::string(2000, 'x') + "\nB|2\n",
     {},
     "Строка 1" + kNoSeparator},

    // A price part may take 255 characters, and blanks beyond them, which trimming drops.
    {"a price of 255 characters", "A|" + std::string(252, '0') + "1,5\n", {{"A", 1.5}}, {}},
    {"a price of 256 characters",
     "A|" + std::string(253, '0') + "1,5\n",
     {},
     "Строка 1" + kLongPrice},
    {"a price over 255 characters on line 3",
     "A|1\nB|2\nC|1" + std::string(254, ' ') + "9tail|2\n",
     {},
     "Строка 3" + kLongPrice},
    {"blanks past the price's limit",
     "A|1,5" + std::string(300, ' ') + "\nB|2\n",
     {{"A", 1.5}, {"B", 2}},
     {}},
    {"blanks past the price's limit at the end", "A|1,5" + std::string(300, ' '), {{"A", 1.5}}, {}},

    // Characters, not bytes, when the part is UTF-8; bytes when it is Windows-1251.
    {"128 Cyrillic letters in UTF-8", Repeat("Я", 128) + "|1\n", {{Repeat("Я", 128), 1}}, {}},
    {"255 Cyrillic letters in UTF-8", Repeat("Я", 255) + "|1\n", {{Repeat("Я", 255), 1}}, {}},
    {"255 Cyrillic letters in Windows-1251",
     std::string(255, '\xdf') + "|1\n",
     {{std::string(255, '\xdf'), 1}},
     {}},
    {"255 characters of four bytes", Repeat("😀", 255) + "|1\n", {{Repeat("😀", 255), 1}}, {}},
    {"256 Cyrillic letters in UTF-8",
     Repeat("Я", 256) + "|1\n",
     {},
     "'|1' is not a valid floating point value"},
    {"256 Cyrillic letters in Windows-1251",
     std::string(256, '\xdf') + "|1\n",
     {},
     "'|1' is not a valid floating point value"},
    {"256 characters of four bytes",
     Repeat("😀", 256) + "|1\n",
     {},
     "'|1' is not a valid floating point value"},
    {"a price after a name in UTF-8",
     "Хлеб белый|" + std::string(253, '0') + "2,5\n",
     {},
     "Строка 1" + kLongPrice},
};

TEST(TextImport, RecordRules) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.title);
        TempDir dir;
        auto path = dir.write("goods.txt", c.bytes);
        auto list = std::make_unique<Goods>();
        // No case has 42 items, so this value must survive an error and must be replaced on
        // success, even by 0 for an empty file.
        list->Count = 42;
        if (c.error) {
            try {
                ImportGoodsText(path.string(), *list, kRussian);
                ADD_FAILURE() << "no error";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message(), *c.error);
            }
            EXPECT_EQ(list->Count, 42);
            // Without this the failing file would be imported again outside the try block.
            continue;
        }
        ImportGoodsText(path.string(), *list, kRussian);
        std::vector<Item> got;
        for (int i = 0; i < list->Count; ++i)
            got.push_back({list->Names[i], list->Prices[i]});
        EXPECT_EQ(got, c.items);
    }
}

TEST(TextImport, FilesThatCannotBeOpenedGiveAnEmptyList) {
    TempDir dir;
    // A missing file, a pattern, an empty path and a directory are all treated alike.
    for (std::string path : {dir.file("missing.txt").string(), std::string("/*.txt"), std::string(),
                             dir.path().string()}) {
        SCOPED_TRACE(path);
        auto list = std::make_unique<Goods>();
        list->Count = 3;
        ImportGoodsText(path, *list, kRussian);
        EXPECT_EQ(list->Count, 0);
    }
}

TEST(TextImport, FilesThatAreNotRegularGiveAnEmptyListAtOnce) {
    TempDir dir;
    // Opening or reading a file that is not regular can wait for a long time, as with a named pipe
    // that has no writer, so the elapsed time is checked as well as the empty list. The steady
    // clock is not affected by changes to the system time.
    const auto started = std::chrono::steady_clock::now();
    for (const SpecialFile& special : MakeSpecialFiles(dir.path(), "goods", ".txt")) {
        SCOPED_TRACE(special.kind);
        auto list = std::make_unique<Goods>();
        list->Count = 3;
        ImportGoodsText(special.path.string(), *list, kRussian);
        EXPECT_EQ(list->Count, 0);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// Blanks that run on past the reader's buffer are gone over without being kept: the record
// after them reads as it stands, a name part of only blanks is cut at 255 bytes as any other,
// and a file of blanks alone costs no more memory than a short one.
TEST(TextImport, LongRunsOfBlanksAreReadInBoundedMemory) {
    TempDir dir;
    auto list = std::make_unique<Goods>();
    // 654 records of 100 bytes, then blanks across the end of the reader's first 64 KiB.
    std::string bytes;
    for (int i = 0; i < 654; ++i) {
        // Padding goes in front, so the record keeps its "|1" and line feed at the end: "item 0|1"
        // with its line feed is 9 bytes and gets 91 "x".
        std::string record = "item " + std::to_string(i) + "|1\n";
        bytes += std::string(100 - record.size(), 'x') + record;
    }
    // The records end at byte 65400 and 64 KiB is 65536, so 136 of these blanks lie before the
    // boundary and 64 after it. "B" must still be read as item 655, at index 654.
    bytes += std::string(200, ' ') + "B|2\n";
    ImportGoodsText(dir.write("late.txt", bytes).string(), *list, kRussian);
    ASSERT_EQ(list->Count, 655);
    EXPECT_EQ(list->Names[654], "B");
    EXPECT_EQ(list->Prices[654], 2);

    // 300000 blanks: the 256th is dropped and the rest is a price part up to the line feed,
    // far over its limit.
    EXPECT_THROW(
        ImportGoodsText(dir.write("blank.txt", std::string(300000, ' ') + "A|1\n").string(), *list,
                        kRussian),
        EConvertError);

    const auto zeros = dir.file("zeros.txt");
    // Extending the empty file to 256 MiB fills it with zero bytes, which the import must pass
    // over like blanks, as the Count of 0 below shows.
    std::filesystem::resize_file(dir.write("zeros.txt", ""), std::uintmax_t(256) << 20);
    struct rusage before, after;
    ::getrusage(RUSAGE_SELF, &before);
    list->Count = 7;
    ImportGoodsText(zeros.string(), *list, kRussian);
    ::getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(list->Count, 0);
    // ru_maxrss is the peak so far and never falls, so the difference is how far this import
    // raised it. The allowance of 64 MiB is a quarter of the file's size, so holding the whole
    // file in memory would exceed it.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024);  // KiB
}

TEST(TextImport, ShorterImportLowersCountAndLeavesOldEntries) {
    TempDir dir;
    auto list = std::make_unique<Goods>();
    ImportGoodsText(dir.write("a.txt", "a|1\nb|2\nc|3\nd|4\ne|5\n").string(), *list, kRussian);
    ASSERT_EQ(list->Count, 5);
    ImportGoodsText(dir.write("b.txt", "x|9\ny|8\nz|7\n").string(), *list, kRussian);
    // The second file overwrites entries 0 to 2, and "d" stays in entry 3. Code that walks the
    // list must therefore stop at Count and not look for an empty name.
    EXPECT_EQ(list->Count, 3);
    EXPECT_EQ(list->Names[2], "z");
    EXPECT_EQ(list->Names[3], "d");
}

}  // namespace
