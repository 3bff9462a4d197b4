#include <gtest/gtest.h>

#include "platform/CodePage.h"

namespace {

TEST(CodePage, Utf8StaysUtf8AndOtherBytesAreWindows1251) {
    const std::pair<std::string, QString> cases[] = {
        {"Хлеб", QString::fromUtf8("Хлеб")},
        {"\xd5\xeb\xe5\xe1", QString::fromUtf8("Хлеб")},  // Windows-1251
        {"abc", "abc"},
        {"", ""},
        {"\xb8\xa8", QString::fromUtf8("ёЁ")},
        {"1\xeb", QString::fromUtf8("1л")},     // a lone lead byte at the end, no sequence before
        {"\xc0\x80", QString::fromUtf8("АЂ")},  // an overlong form is not UTF-8
        // Long texts, ASCII runs of eight bytes and more between the letters.
        {"Товар хозяйственный №12, pack of 10 pieces: 5€ ✓ 😀",
         QString::fromUtf8("Товар хозяйственный №12, pack of 10 pieces: 5€ ✓ 😀")},
        {"A price list for the month of \xcc\xe0\xe9",
         QString::fromUtf8("A price list for the month of Май")},
        {"Twelve bytes\xd0 and more after it",
         QString::fromUtf8("Twelve bytesР and more after it")},
        {"Twelve bytes, then \xed\xa0\x80",
         QString::fromUtf8("Twelve bytes, then н\u00a0Ђ")},  // a surrogate is not UTF-8
        // Runs of eight bytes and more of two-byte letters, with a flaw in one pair of a run.
        {"Хозяйственный", QString::fromUtf8("Хозяйственный")},
        {"\xd0\xa5\xd0\xbe\xc1\x80\xd0\xb7\xd1\x8f",
         QString::fromUtf8("РҐРѕБЂР·СЏ")},  // an overlong form among the letters
        {"\xd0\xa5\xd0\xbe\xd0\xd0\xb7\xd1\x8f",
         QString::fromUtf8("РҐРѕРР·СЏ")},  // a lead byte where a continuation byte belongs
        {"\xd0\xa5\xd0\xbe\x80\xb7\xd1\x8f\xd1\x8f",
         QString::fromUtf8("РҐРѕЂ·СЏСЏ")},  // a continuation byte where a lead byte belongs
        {"\xd0\xa5\xd0\xbe\xd0\xb7\xd1\x8f\xe2\x84\x96",
         QString::fromUtf8("Хозя№")},  // the run ends where a three-byte sequence starts
        // A byte order mark is dropped at the start only, as Qt reads UTF-8.
        {"\xef\xbb\xbfМай", QString::fromUtf8("Май")},
        {"Май\xef\xbb\xbf", QString::fromUtf8("Май\ufeff")},
    };
    for (const auto& [bytes, expected] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(DecodeBytes(bytes), expected);
        // Appended, the same characters go after what the text held.
        std::u16string appended = u"«";
        AppendDecoded(bytes, appended);
        EXPECT_EQ(QString::fromStdU16String(appended), QString::fromUtf8("«") + expected);
        // Written into room of its own, the units past the text's are left alone.
        std::u16string room(bytes.size() + 1, u'#');
        const std::size_t written = DecodeBytesTo(bytes, room.data());
        EXPECT_EQ(QString::fromStdU16String(room.substr(0, written)), expected);
        EXPECT_EQ(room.substr(bytes.size()), u"#");
    }
}

TEST(CodePage, ACutUtf8SequenceAtTheEndIsDropped) {
    std::string name = "Молоко";  // two bytes a letter
    name.pop_back();              // cut inside the last letter
    EXPECT_EQ(DecodeBytes(name), QString::fromUtf8("Молок"));
}

TEST(CodePage, Utf8ViewCopiesOnlyWhatItConverts) {
    const std::string utf8 = "Наименование товара, long enough";
    std::string converted;
    const std::string_view same = Utf8View(utf8, converted);
    EXPECT_EQ(same.data(), utf8.data());
    EXPECT_EQ(same, utf8);
    EXPECT_TRUE(converted.empty());

    const std::string cut = "Молоко\xd0";
    EXPECT_EQ(Utf8View(cut, converted), "Молоко");
    EXPECT_EQ(Utf8View("\xd6\xe5\xed\xe0 \xe7\xe0 \xea\xe3", converted), "Цена за кг");
    EXPECT_EQ(converted, "Цена за кг");
}

TEST(CodePage, Cp866AndBackTo1251) {
    EXPECT_EQ(Cp866ToUnicode("\x8f\xe0\xa8"), QString::fromUtf8("При"));
    EXPECT_EQ(UnicodeToCp1251(QString::fromUtf8("Цена 5€ ✓")), "\xd6\xe5\xed\xe0 5\x88 ?");
    EXPECT_EQ(BytesToUtf8("\xd6\xe5\xed\xe0"), "Цена");
}

}  // namespace
