/*
 * Checks what a Variant holds, how it converts to numbers, texts, dates and objects, and which
 * conversions it refuses. The fixture sets Russian format settings, so texts use the decimal comma
 * and day.month.year unless a test changes them. Refusals come in two kinds: a text that cannot be
 * read raises EConvertError, while a value of the wrong type or out of range raises EOleError. The
 * last tests cover ownership: borrowed text must become held when copied, and objects must be let
 * go when overwritten.
 */
#include "automation/Variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "automation/Dispatch.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "tests/support/SeamGuards.h"

namespace {

// Stands in wherever a variant merely has to hold an object; its members are not used.
class NoMembers : public Dispatch {
public:
    Variant Get(std::string_view, VariantArgs) override { return {}; }
    void Put(std::string_view, VariantArgs, const Variant&) override {}
    Variant Call(std::string_view, VariantArgs) override { return {}; }
};

class VariantTest : public ::testing::Test {
protected:
    FormatSettingsGuard settings{FormatSettings::Russian()};
};

TEST_F(VariantTest, ConvertsToNumbers) {
    struct Case {
        const char* what;
        Variant value;
        double asDouble;
        std::int32_t asInt;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Texts and dates are rounded
    // as well: "3,5" becomes 4 and day 46082.75 becomes 46083.
    const Case cases[] = {
        {"empty", Variant(), 0, 0},
        {"int", Variant(std::int32_t(-70000)), -70000, -70000},
        {"short", Variant(std::int16_t(-12)), -12, -12},
        {"true is -1", Variant(true), -1, -1},
        {"false", Variant(false), 0, 0},
        {"double rounds half to even", Variant(2.5), 2.5, 2},
        {"double rounds up", Variant(3.5), 3.5, 4},
        {"text with the decimal comma", Variant("3,5"), 3.5, 4},
        {"text with blanks and sign", Variant("  -12 "), -12, -12},
        {"date", Variant::FromDate(46082.75), 46082.75, 46083},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(c.value.toDouble(), c.asDouble);
        EXPECT_EQ(c.value.toInt(), c.asInt);
    }
    // True is -1 as a number, not 1, so code comparing with 1 would miss it.
    EXPECT_EQ(Variant(true).toShort(), Variant::VariantTrue);
}

TEST_F(VariantTest, ConvertsToText) {
    struct Case {
        const char* what;
        Variant value;
        const char* text;
    };
    // A date is a count of days with the time as its fraction, so adding 0.5 means noon. A whole
    // day shows no time, and a value within day zero shows no date. 0.0 is both, and is shown as
    // the time 0:00:00. Milliseconds are dropped, not rounded into the seconds.
    const Case cases[] = {
        {"empty", Variant(), ""},
        {"int", Variant(std::int32_t(12345)), "12345"},
        {"short", Variant(std::int16_t(-7)), "-7"},
        {"double with the decimal comma", Variant(12.5), "12,5"},
        {"whole double", Variant(12345.0), "12345"},
        {"date alone", Variant::FromDate(EncodeDate(2026, 3, 1)), "01.03.2026"},
        {"date and its time", Variant::FromDate(EncodeDate(2026, 3, 1) + 0.5),
         "01.03.2026 12:00:00"},
        {"hours without a leading zero", Variant::FromDate(EncodeDateTime(2024, 3, 5, 9, 5, 7, 0)),
         "05.03.2024 9:05:07"},
        {"time of day alone", Variant::FromDate(EncodeTime(14, 30, 0, 0)), "14:30:00"},
        {"midnight alone", Variant::FromDate(0.0), "0:00:00"},
        {"milliseconds left out", Variant::FromDate(EncodeTime(9, 5, 0, 400)), "9:05:00"},
        {"bool", Variant(true), "True"},
        {"text unchanged", Variant(" Хлеб "), " Хлеб "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.toText(), c.text);
    }
}

TEST_F(VariantTest, FollowsTheUserSettings) {
    SetUserFormatSettings(FormatSettings{'.', "yyyy-MM-dd"});
    EXPECT_DOUBLE_EQ(Variant("1.25").toDouble(), 1.25);
    EXPECT_EQ(Variant(1.25).toText(), "1.25");
    EXPECT_EQ(Variant::FromDate(EncodeDate(2026, 3, 1)).toText(), "2026-03-01");
    // The comma was the separator under the fixture's settings, but after the switch the same kind
    // of text is an error.
    EXPECT_THROW(Variant("1,25").toDouble(), EConvertError);
}

TEST_F(VariantTest, ConvertsToBoolAndDate) {
    // A text may be one of the words, in either case shown here, or a number, where anything but
    // zero is true.
    EXPECT_TRUE(Variant("True").toBool());
    EXPECT_FALSE(Variant("false").toBool());
    EXPECT_TRUE(Variant("-1").toBool());
    EXPECT_FALSE(Variant("0").toBool());
    // Must be tested as a double: rounded to an integer first, 0.5 would become 0 and so false.
    EXPECT_TRUE(Variant(0.5).toBool());
    EXPECT_FALSE(Variant().toBool());
    EXPECT_DOUBLE_EQ(Variant("01.03.2026").toDate(), EncodeDate(2026, 3, 1));
    EXPECT_DOUBLE_EQ(Variant(46082.5).toDate(), 46082.5);
}

TEST_F(VariantTest, RefusesWhatCannotBeConverted) {
    try {
        Variant("abc").toDouble();
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'abc' is not a valid floating point value");
    }
    // With the comma as separator, a dot does not make a number.
    EXPECT_THROW(Variant("1.5").toInt(), EConvertError);
    EXPECT_THROW(Variant("yes").toBool(), EConvertError);
    EXPECT_THROW(Variant("32.13.2026").toDate(), EConvertError);

    // 1e10 does not fit 32 bits, 40000 is above the short limit of 32767, and NaN has no integer
    // value. Objects do not convert to numbers or text, nor does a number convert to an object.
    const std::function<void()> refused[] = {
        [] { Variant(1e10).toInt(); },
        [] { Variant(std::int32_t(40000)).toShort(); },
        [] { Variant(std::numeric_limits<double>::quiet_NaN()).toInt(); },
        [] { Variant(MakeHandle<NoMembers>()).toDouble(); },
        [] { Variant(MakeHandle<NoMembers>()).toText(); },
        [] { Variant(MakeHandle<NoMembers>()).toInt(); },
        [] { Variant(12).toObject(); },
    };
    for (const auto& convert : refused)
        EXPECT_THROW(convert(), EOleError);
}

TEST_F(VariantTest, ABorrowedTextConvertsAsAHeldOneAndIsHeldOnceCopied) {
    std::string bytes = "3,5";
    const Variant borrowed = Variant::Borrowing(bytes);
    EXPECT_EQ(borrowed.type(), Variant::Type::Text);
    // Equal addresses prove that borrowing copied nothing, so `bytes` must stay alive and
    // unchanged while `borrowed` is in use.
    EXPECT_EQ(borrowed.text().data(), bytes.data());
    EXPECT_DOUBLE_EQ(borrowed.toDouble(), 3.5);
    EXPECT_EQ(borrowed.toInt(), 4);
    EXPECT_EQ(borrowed.toText(), "3,5");
    EXPECT_TRUE(Variant::Borrowing("true").toBool());
    EXPECT_EQ(Variant::Borrowing("01.02.2025").toDate(), EncodeDate(2025, 2, 1));

    Variant copied = borrowed;
    Variant source = Variant::Borrowing(bytes);
    // Moving has to copy here as well, since a borrowing source has no bytes of its own to hand
    // over.
    Variant moved = std::move(source);
    Variant assigned;
    assigned = borrowed;
    // Overwrites the borrowed bytes with a text of equal length. A variant still pointing at them
    // would read "9,9" in the loop below.
    bytes = "9,9";
    for (const Variant* kept : {&copied, &moved, &assigned}) {
        EXPECT_EQ(kept->type(), Variant::Type::Text);
        EXPECT_EQ(kept->text(), "3,5");
    }
}

TEST_F(VariantTest, HoldsItsType) {
    auto object = MakeHandle<NoMembers>();
    EXPECT_EQ(Variant(object).type(), Variant::Type::Object);
    EXPECT_EQ(Variant(object).toObject(), object);
    // A null handle makes an empty variant, so code that finds the type Object can count on there
    // being an object.
    EXPECT_TRUE(Variant(Handle<Dispatch>()).isEmpty());
    EXPECT_EQ(Variant(std::int16_t(1)).type(), Variant::Type::Short);
    // A character pointer converts to bool by itself in C++, so a literal needs its own way in to
    // end up as Text.
    EXPECT_EQ(Variant("x").type(), Variant::Type::Text);
    EXPECT_EQ(Variant::FromDate(1).type(), Variant::Type::Date);
    EXPECT_EQ(Variant(false).type(), Variant::Type::Bool);
}

TEST_F(VariantTest, CopiesMovesAndAssignmentsKeepEveryTypesValue) {
    const auto object = MakeHandle<NoMembers>();
    // Long enough to need heap storage in the usual string implementations, so a wrong copy or a
    // double release has something to damage.
    const std::string longText(100, 'x');
    struct Case {
        const char* what;
        Variant value;
    };
    const Case cases[] = {
        {"empty", Variant()},
        {"int", Variant(std::int32_t(-70000))},
        {"short", Variant(std::int16_t(-7))},
        {"bool", Variant(true)},
        {"text", Variant(longText)},
        {"double", Variant(2.5)},
        {"date", Variant::FromDate(46082.75)},
        {"object", Variant(object)},
    };
    // Objects are compared by handle because toText refuses them. The type is asserted first,
    // since equal texts could hide a changed type, such as 5 held as an int or as a double.
    const auto expectSame = [&](const Variant& kept, const Variant& original) {
        ASSERT_EQ(kept.type(), original.type());
        if (original.type() == Variant::Type::Object) {
            EXPECT_EQ(kept.toObject(), object);
        } else {
            EXPECT_EQ(kept.toText(), original.toText());
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Variant copied = c.value;
        expectSame(copied, c.value);
        Variant moved = std::move(copied);
        expectSame(moved, c.value);
        // Assigned over a held text and over a held object, which both let go of theirs.
        Variant overText("старый текст, длиннее короткой строки");
        overText = c.value;
        expectSame(overText, c.value);
        Variant overObject(MakeHandle<NoMembers>());
        overObject = std::move(moved);
        expectSame(overObject, c.value);
        // Assigning a variant to itself must not release the value before it is copied.
        const Variant& same = overObject;
        overObject = same;
        expectSame(overObject, c.value);
    }
    // The copies above have all been dropped: only the case and this handle hold the object.
    EXPECT_EQ(object.use_count(), 2);
}

}  // namespace
