/*
 * Tests a date edit box whose value is a TDateTime: whole days counted from 30 December 1899, with
 * the time of day as the fraction. Setting the date from code must replace the day, keep the time
 * and stay silent, while changes by keyboard or calendar emit a signal. Further cases cover the
 * displayed format and the reporting of character keys.
 */
#include "platform/widgets/DatePicker.h"
#include "tests/support/ExpectTime.h"

#include <gtest/gtest.h>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>

#include "platform/FormatSettings.h"
#include "tests/support/SeamGuards.h"

namespace {

// 8 August 2002 at 14:09:30.780, as a window's design gives it.
constexpr TDateTime DesignDate = 37476.5899395833;

class DatePickerTest : public ::testing::Test {
protected:
    // Puts the Russian format in force for each test and restores the previous one afterwards; the
    // dd.MM.yyyy texts expected below rest on it.
    FormatSettingsGuard settings{FormatSettings::Russian()};
};

}  // namespace

TEST_F(DatePickerTest, CodeChangesOnlyTheDayAndKeepsTheTimeOfDay) {
    DatePicker picker;
    picker.setDateTime(DesignDate);
    EXPECT_EQ(picker.date(), DesignDate);

    const TDateTime lastOfFebruary = EndOfAMonth(2024, 2);  // at 23:59:59.999
    picker.setDate(lastOfFebruary);
    EXPECT_EQ(DecodeDate(picker.date()).day, 29);
    EXPECT_EQ(std::trunc(picker.date()), std::trunc(lastOfFebruary));
    // The time still comes from DesignDate, although the date just set carried 23:59:59.999 of its
    // own.
    ExpectTime(picker.date(), {14, 9, 30, 780});
    EXPECT_EQ(picker.text().toStdString(), "29.02.2024");

    picker.setDate(StartOfAMonth(2023, 1));
    // 37476 is the whole part of DesignDate, so the difference is its time of day, about 0.59.
    EXPECT_EQ(picker.date(), StartOfAMonth(2023, 1) + (DesignDate - 37476));
}

// Before 30 December 1899 a date value is negative and its time of day counts away from zero:
// -1.25 is 29 December 1899 at 06:00.
TEST_F(DatePickerTest, DaysBeforeDayZeroKeepTheTimeOfDayToo) {
    DatePicker picker;
    picker.setDateTime(-1.25);
    EXPECT_EQ(picker.text().toStdString(), "29.12.1899");
    EXPECT_EQ(picker.date(), -1.25);
    // The quarter day kept from -1.25 is added away from zero, giving -365.25. Plain addition
    // would give -364.75, which is another day and another time.
    picker.setDate(-365.0);
    EXPECT_EQ(picker.text().toStdString(), "30.12.1898");
    EXPECT_EQ(picker.date(), -365.25);
    // Crossing day zero turns the sign of the fraction: the same 06:00 is now 3 + 0.25.
    picker.setDate(3.0);
    EXPECT_EQ(picker.date(), 3.25);
}

TEST_F(DatePickerTest, ShowsOnlyTheDateInTheUsersShortFormat) {
    struct Case {
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {"dd.MM.yyyy", "08.08.2002"}, {"M/d/yy", "8/8/02"}, {"yyyy-MM-dd", "2002-08-08"}};
    for (const Case& c : cases) {
        // The format is set before the picker is built. The fixture's guard undoes the last one
        // when the test ends.
        SetUserFormatSettings({',', c.format});
        DatePicker picker;
        picker.setDateTime(DesignDate);
        EXPECT_EQ(picker.text().toStdString(), c.text);
        EXPECT_TRUE(picker.calendarPopup());
    }
}

TEST_F(DatePickerTest, SignalsOnlyWhenTheUserChangesTheDate) {
    DatePicker picker;
    picker.setDateTime(DesignDate);
    picker.show();
    QSignalSpy changed(&picker, &DatePicker::changed);

    picker.setDate(EncodeDate(2024, 3, 15));
    // The fraction 0.25 is 06:00; the later checks expect it to survive both the key and the
    // calendar pick.
    picker.setDateTime(EncodeDate(2024, 3, 16) + 0.25);
    EXPECT_EQ(changed.count(), 0);

    // Enter makes Qt read the text back, which changes nothing.
    picker.setFocus();
    QTest::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(changed.count(), 0);

    // The day section comes first in dd.MM.yyyy; Up moves the day on by one.
    picker.setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClick(&picker, Qt::Key_Up);
    EXPECT_EQ(changed.count(), 1);
    // Up moved 16 March to 17 March and left the time alone.
    EXPECT_EQ(picker.date(), EncodeDate(2024, 3, 17) + 0.25);

    // A pick in the drop-down calendar is the user's too.
    picker.calendarWidget()->setSelectedDate(QDate(2024, 4, 1));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(picker.date(), EncodeDate(2024, 4, 1) + 0.25);
}

TEST_F(DatePickerTest, ReportsCharacterKeysBeforeHandlingThem) {
    DatePicker picker;
    picker.setDateTime(DesignDate);
    picker.show();
    QSignalSpy keys(&picker, &DatePicker::keyPressed);
    QTest::keyClick(&picker, Qt::Key_Return);
    QTest::keyClick(&picker, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&picker, Qt::Key_Left);  // no character
    QTest::keyClick(&picker, Qt::Key_1);
    // Four keys give three reports, because Left produces no character. Return and the keypad's
    // Enter both arrive as character 13, so a handler need not tell them apart.
    ASSERT_EQ(keys.count(), 3);
    EXPECT_EQ(keys[0][0].value<QChar>(), QChar(13));
    EXPECT_EQ(keys[1][0].value<QChar>(), QChar(13));
    EXPECT_EQ(keys[2][0].value<QChar>(), QChar('1'));
}
