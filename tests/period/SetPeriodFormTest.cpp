/*
 * Drives the period dialog as a user would, with key presses and mouse clicks, and checks what
 * reaches the main window's period through RNF. The fixture fixes today's date, puts an old period
 * into the main window and collects the messages shown to the user. The dialog holds its own pair
 * of dates, starting with the bounds of the current month: Ok writes both to RNF, a picker change
 * writes its date at once, and a month choice changes only the dialog until Ok. The clock has to
 * be set before a dialog is created, because the dialog takes its year, month and day at that
 * point.
 */
#include "period/SetPeriodForm.h"
#include "tests/support/ExpectTime.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "period/ReportingPeriod.h"
#include "platform/Clock.h"
#include "platform/FormatSettings.h"
#include "platform/ScriptedInteraction.h"
#include "platform/widgets/DatePicker.h"
#include "tests/support/SeamGuards.h"
#include "tests/support/WhenShown.h"

namespace {

// The pickers' times of day from the dialog's design.
const TDateTime BegDTPTime = 37476.5899395833 - 37476;
// The fraction 0.5899591204 of a day is 50972.468 seconds, or 14:09:32.468; the begin picker's
// fraction is 14:09:30.780. These times show whether a date came from a picker or from the month's
// bounds, which lie at 00:00 and 23:59:59.999.
const TDateTime EndDTPTime = 37476.5899591204 - 37476;

// The user moves a picker's day on (Up) or back (Down) by one with the keyboard.
void StepDay(DatePicker& picker, Qt::Key key) {
    picker.setFocus();
    // Up and Down step whichever section is current, so without this line the key could change the
    // month or the year.
    picker.setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(&picker, key);
}

// The user opens the month list and clicks a month.
void ChooseMonth(QComboBox& combo, const QString& name) {
    combo.showPopup();
    QAbstractItemView* list = combo.view();
    // findText gives -1 for an unknown name, which makes the index invalid. The assertion then
    // leaves only this helper, and the calling test runs on.
    const QModelIndex item = list->model()->index(combo.findText(name), 0);
    ASSERT_TRUE(item.isValid()) << name.toStdString();
    // The click needs the item inside the visible part of the list, because visualRect is measured
    // in the viewport.
    list->scrollTo(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
}

// The user replaces the month text by typing.
void TypeMonth(QComboBox& combo, const QString& text) {
    QLineEdit& edit = *combo.lineEdit();
    edit.setFocus();
    // Selecting everything and pressing Backspace clears the field in one change, so an empty text
    // makes this helper a plain "clear".
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    for (QChar letter : text) {
        // The letter travels as the text of the key event, since a single char cannot hold a
        // Cyrillic letter. Each letter is a change of its own, and the dialog reacts to every one.
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

// The main window as the dialog knows it: the dialog's owner, and its period reached through RNF.
struct MainWindow : QWidget, TReportingPeriod {};

class SetPeriodFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        Today(2023, 5, 17);
        main = std::make_unique<MainWindow>();
        RNF = main.get();
        // A period the dialog does not start from, so that every write to it shows.
        RNF->BegDate = OldBegDate;
        RNF->EndDate = OldEndDate;
    }
    void TearDown() override {
        // Cleared before the window is destroyed, so that RNF never points to a dead object.
        RNF = nullptr;
        main.reset();
    }

    static void Today(int year, int month, int day) {
        // A fixed 10:30 rather than midnight, so a time of day leaking from the clock into the
        // month's bounds would show.
        const TDateTime now = EncodeDateTime(year, month, day, 10, 30, 0, 0);
        SetClockForTesting([now] { return now; });
    }

    // The caller owns the dialog and must let it go before TearDown destroys the main window,
    // because a Qt parent deletes the children it still has.
    std::unique_ptr<TSPF> OpenDialog() {
        auto dialog = std::make_unique<TSPF>(main.get());
        dialog->show();
        return dialog;
    }

    const TDateTime OldBegDate = EncodeDate(2020, 1, 1);
    const TDateTime OldEndDate = EncodeDate(2020, 9, 22) + 0.5;
    // The order of these members matters: the interaction's callback writes to shown, and the
    // guard holds the interaction's address. Destruction runs in reverse, so the guard goes first
    // and shown outlives both.
    std::vector<std::string> shown;
    ScriptedInteraction interaction{[this](const std::string& line) { shown.push_back(line); }};
    InteractionGuard installed{&interaction};
    FormatSettingsGuard settings{FormatSettings::Russian()};
    ClockGuard clock{nullptr};
    std::unique_ptr<MainWindow> main;
};

}  // namespace

TEST_F(SetPeriodFormTest, ControlsAsDesigned) {
    TSPF dialog(main.get());
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Установка периода");
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_EQ(dialog.font().family().toStdString(), "Arial");

    const std::pair<const char*, QString> captions[] = {{"GroupBox1", "начальная дата"},
                                                        {"GroupBox2", "конечная дата"},
                                                        {"GroupBox3", "выбор месяца"}};
    for (const auto& [name, caption] : captions) {
        auto* group = dialog.findChild<QGroupBox*>(name);
        ASSERT_NE(group, nullptr) << name;
        EXPECT_EQ(group->title(), caption);
    }
    // Searching by name inside the group box checks two things at once: the control's object name
    // and that it sits in the right group.
    EXPECT_EQ(dialog.GroupBox1->findChild<DatePicker*>("BegDTP"), dialog.BegDTP);
    EXPECT_EQ(dialog.GroupBox2->findChild<DatePicker*>("EndDTP"), dialog.EndDTP);
    EXPECT_EQ(dialog.GroupBox3->findChild<QComboBox*>("MonthCB"), dialog.MonthCB);

    QStringList months;
    for (int i = 0; i < dialog.MonthCB->count(); ++i)
        months << dialog.MonthCB->itemText(i);
    // The order is part of the contract, since a month's index in this list is its number minus
    // one.
    EXPECT_EQ(months, QStringList({"январь", "февраль", "март", "апрель", "май", "июнь", "июль",
                                   "август", "сентябрь", "октябрь", "ноябрь", "декабрь"}));
    EXPECT_TRUE(dialog.MonthCB->isEditable());

    for (const auto& [name, caption] : {std::pair{"ApplayB", "Ok"}, {"CancelB", "Отмена"}}) {
        auto* button = dialog.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), caption);
        // Buttons in a QDialog are autoDefault unless told otherwise, and Enter in another field
        // could then press one.
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

TEST_F(SetPeriodFormTest, OkAtOnceSetsTheCurrentMonth) {
    struct Case {
        int year, month, day;
        int lastDay;
    };
    // Today falls mid-month, on the first and on the last day of a month, in February of a common
    // and a leap year, and in December, where the following month lies in another year.
    const Case cases[] = {{2023, 5, 17, 31},
                          {2023, 2, 1, 28},
                          {2024, 2, 29, 29},
                          {2023, 4, 30, 30},
                          {2025, 12, 31, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 10000 + c.month * 100 + c.day);
        Today(c.year, c.month, c.day);
        // The previous round's Ok has overwritten the period, so the old one is put back before
        // each dialog.
        RNF->BegDate = OldBegDate;
        RNF->EndDate = OldEndDate;
        TSPF dialog(main.get());
        EXPECT_EQ(dialog.Year, c.year);
        EXPECT_EQ(dialog.Month, c.month);
        EXPECT_EQ(dialog.Day, c.day);
        EXPECT_EQ(dialog.MonthCB->currentIndex(), c.month - 1);
        EXPECT_EQ(dialog.BegDate, EncodeDate(c.year, c.month, 1));
        EXPECT_EQ(dialog.EndDate, EncodeDateTime(c.year, c.month, c.lastDay, 23, 59, 59, 999));
        // The pickers show the same days as the dialog's dates but keep their own times of day, so
        // the two pairs are never equal.
        EXPECT_EQ(dialog.BegDTP->date(), EncodeDate(c.year, c.month, 1) + BegDTPTime);
        EXPECT_EQ(dialog.EndDTP->date(), EncodeDate(c.year, c.month, c.lastDay) + EndDTPTime);
        EXPECT_EQ(RNF->BegDate, OldBegDate) << "creating the dialog leaves the main window alone";

        // Arranged before exec, which blocks in its own event loop until the dialog closes; acted
        // then tells whether the click took place.
        auto acted = WhenShown<TSPF>(
            [](TSPF& shownDialog) { QTest::mouseClick(shownDialog.ApplayB, Qt::LeftButton); });
        dialog.exec();
        EXPECT_TRUE(*acted);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(RNF->BegDate, EncodeDate(c.year, c.month, 1));
        // The end of the month comes from the dialog's own date; the picker's value would carry
        // 14:09:32.468.
        EXPECT_EQ(RNF->EndDate, EncodeDateTime(c.year, c.month, c.lastDay, 23, 59, 59, 999));
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(SetPeriodFormTest, CancelAtOnceChangesNothing) {
    auto dialog = OpenDialog();
    QTest::mouseClick(dialog->CancelB, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(RNF->BegDate, OldBegDate);
    EXPECT_EQ(RNF->EndDate, OldEndDate);
}

TEST_F(SetPeriodFormTest, PickerChangeIsWrittenAtOnceAndCancelKeepsIt) {
    auto dialog = OpenDialog();
    StepDay(*dialog->BegDTP, Qt::Key_Up);
    const TDateTime picked = EncodeDate(2023, 5, 2) + BegDTPTime;
    // A picker change replaces the midnight start of the month with the picker's full value, time
    // of day included.
    EXPECT_EQ(dialog->BegDate, picked);
    EXPECT_EQ(RNF->BegDate, picked) << "written through before the dialog closes";
    // Only the date of the changed picker is written; the other one waits for Ok.
    EXPECT_EQ(RNF->EndDate, OldEndDate);

    QTest::mouseClick(dialog->CancelB, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    // Cancel closes without writing, but it does not take back what a picker has already written.
    EXPECT_EQ(RNF->BegDate, picked);
    ExpectTime(RNF->BegDate, {14, 9, 30, 780});
    EXPECT_EQ(RNF->EndDate, OldEndDate);
}

TEST_F(SetPeriodFormTest, EnterInEitherPickerActsAsOk) {
    for (const bool inEnd : {false, true}) {
        RNF->BegDate = OldBegDate;
        RNF->EndDate = OldEndDate;
        auto dialog = OpenDialog();
        DatePicker& picker = inEnd ? *dialog->EndDTP : *dialog->BegDTP;
        picker.setFocus();
        QTest::keyClick(&picker, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible()) << inEnd;
        // Both dates are written whichever picker has the focus, and with the month's bounds,
        // because Enter alone changes no picker's value.
        EXPECT_EQ(RNF->BegDate, EncodeDate(2023, 5, 1));
        EXPECT_EQ(RNF->EndDate, EncodeDateTime(2023, 5, 31, 23, 59, 59, 999));
    }
}

TEST_F(SetPeriodFormTest, OnlyTheButtonsAndEnterInAPickerClose) {
    auto dialog = OpenDialog();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QTest::keyClick(dialog->BegDTP, Qt::Key_Escape);
    QTest::keyClick(dialog->MonthCB->lineEdit(), Qt::Key_Return);
    QTest::keyClick(dialog->MonthCB->lineEdit(), Qt::Key_Escape);
    dialog->ApplayB->setFocus();
    // The key goes to the dialog itself, not to the focused button, and with no default button
    // nothing is pressed. The next test sends it to the button.
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(RNF->BegDate, OldBegDate);
    EXPECT_EQ(RNF->EndDate, OldEndDate);
}

TEST_F(SetPeriodFormTest, EnterOnAFocusedButtonPressesItThoughNeitherIsADefault) {
    struct Case {
        bool ok;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Return on the main keyboard and Enter on the keypad are different key codes; each is tried
    // once, one on Ok and the other on Cancel.
    for (const Case& c : {Case{true, Qt::Key_Return, Qt::NoModifier},
                          Case{false, Qt::Key_Enter, Qt::KeypadModifier}}) {
        RNF->BegDate = OldBegDate;
        RNF->EndDate = OldEndDate;
        auto dialog = OpenDialog();
        for (QPushButton* button : {dialog->ApplayB, dialog->CancelB})
            EXPECT_FALSE(button->isDefault() || button->autoDefault());
        QPushButton* button = c.ok ? dialog->ApplayB : dialog->CancelB;
        button->setFocus();
        QTest::keyClick(button, c.key, c.modifiers);
        EXPECT_FALSE(dialog->isVisible()) << c.ok;
        // The begin date alone tells the two buttons apart: Ok writes 1 May, Cancel leaves the old
        // date.
        EXPECT_EQ(RNF->BegDate, c.ok ? EncodeDate(2023, 5, 1) : OldBegDate);
    }
}

TEST_F(SetPeriodFormTest, FebruaryHasItsLeapDay) {
    struct Case {
        int year;
        int lastDay;
    };
    // 2000 is a leap year because 400 divides it, and 2100 is none because 100 divides it but 400
    // does not.
    for (const Case& c : {Case{2024, 29}, Case{2023, 28}, Case{2000, 29}, Case{2100, 28}}) {
        // Today lies in July, so February can come only from the choice in the list, while the
        // year still comes from the clock.
        Today(c.year, 7, 5);
        RNF->BegDate = OldBegDate;
        RNF->EndDate = OldEndDate;
        auto dialog = OpenDialog();
        ChooseMonth(*dialog->MonthCB, "февраль");
        EXPECT_EQ(dialog->MonthCB->currentIndex(), 1) << c.year;
        EXPECT_EQ(RNF->BegDate, OldBegDate) << "a month choice leaves the main window alone";
        QTest::mouseClick(dialog->ApplayB, Qt::LeftButton);
        EXPECT_EQ(RNF->BegDate, EncodeDate(c.year, 2, 1)) << c.year;
        EXPECT_EQ(RNF->EndDate, EncodeDateTime(c.year, 2, c.lastDay, 23, 59, 59, 999)) << c.year;
    }
}

TEST_F(SetPeriodFormTest, MonthThenPickerGivesTheMonthsStartAndThePickedEnd) {
    auto dialog = OpenDialog();
    ChooseMonth(*dialog->MonthCB, "март");
    EXPECT_EQ(dialog->EndDTP->date(), EncodeDate(2023, 3, 31) + EndDTPTime);
    // The picker now stands on 31 March, put there by the month choice, so one step down gives 30
    // March.
    StepDay(*dialog->EndDTP, Qt::Key_Down);
    EXPECT_EQ(RNF->EndDate, EncodeDate(2023, 3, 30) + EndDTPTime);
    QTest::mouseClick(dialog->ApplayB, Qt::LeftButton);
    // The month choice has set the begin date to midnight of the 1st, and the later change of the
    // end picker leaves it alone.
    EXPECT_EQ(RNF->BegDate, EncodeDate(2023, 3, 1));
    EXPECT_EQ(RNF->EndDate, EncodeDate(2023, 3, 30) + EndDTPTime);
    ExpectTime(RNF->EndDate, {14, 9, 32, 468});
}

TEST_F(SetPeriodFormTest, PickerThenMonthGivesBothDatesFromTheMonth) {
    auto dialog = OpenDialog();
    StepDay(*dialog->BegDTP, Qt::Key_Up);
    EXPECT_EQ(RNF->BegDate, EncodeDate(2023, 5, 2) + BegDTPTime);
    // Choosing a month replaces both of the dialog's dates, so the 2 May picked before is dropped;
    // the main window keeps it until Ok.
    ChooseMonth(*dialog->MonthCB, "апрель");
    EXPECT_EQ(dialog->BegDTP->date(), EncodeDate(2023, 4, 1) + BegDTPTime);
    QTest::mouseClick(dialog->ApplayB, Qt::LeftButton);
    EXPECT_EQ(RNF->BegDate, EncodeDate(2023, 4, 1));
    EXPECT_EQ(RNF->EndDate, EncodeDateTime(2023, 4, 30, 23, 59, 59, 999));
}

TEST_F(SetPeriodFormTest, ClearedMonthTextIsReportedAndChangesNothing) {
    auto dialog = OpenDialog();
    // Gives the dialog an end date, 30 May, that differs from the month's bound, so a reset to the
    // month would be noticed.
    StepDay(*dialog->EndDTP, Qt::Key_Down);
    const TDateTime begDate = dialog->BegDate;
    const TDateTime endDate = dialog->EndDate;
    const TDateTime endPicked = RNF->EndDate;

    // With the text gone no item is selected, the index is -1, and encoding a date from it fails.
    // The error is shown to the user, and both dates and both pickers stay as they were.
    TypeMonth(*dialog->MonthCB, "");
    EXPECT_EQ(shown, std::vector<std::string>{"error: Invalid argument to date encode."});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->MonthCB->currentIndex(), -1);
    EXPECT_EQ(dialog->BegDate, begDate);
    EXPECT_EQ(dialog->EndDate, endDate);
    EXPECT_EQ(dialog->BegDTP->date(), EncodeDate(2023, 5, 1) + BegDTPTime);
    EXPECT_EQ(dialog->EndDTP->date(), endPicked);
    EXPECT_EQ(RNF->BegDate, OldBegDate);
    EXPECT_EQ(RNF->EndDate, endPicked);

    // Ok still works after the error and writes the dates from before it.
    QTest::mouseClick(dialog->ApplayB, Qt::LeftButton);
    EXPECT_EQ(RNF->BegDate, begDate);
    EXPECT_EQ(RNF->EndDate, endPicked);
}

TEST_F(SetPeriodFormTest, TypedMonthNameSelectsItsItemAndIsNeverAdded) {
    auto dialog = OpenDialog();
    QComboBox& months = *dialog->MonthCB;
    // Every prefix of "июнь" names no month: each is reported as the cleared text is.
    TypeMonth(months, "июнь");
    // Four reports: one for the cleared text and one each for the first one, two and three
    // letters. The fourth letter completes the name and selects June.
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_EQ(months.currentIndex(), 5);
    EXPECT_EQ(months.currentText().toStdString(), "июнь");
    EXPECT_EQ(dialog->BegDate, EncodeDate(2023, 6, 1));
    EXPECT_EQ(dialog->EndDate, EncodeDateTime(2023, 6, 30, 23, 59, 59, 999));

    // The names are matched as written; the cleared text and four prefixes name no month.
    shown.clear();
    TypeMonth(months, "Июнь");
    EXPECT_EQ(months.currentIndex(), -1);
    EXPECT_EQ(months.currentText().toStdString(), "Июнь");
    // An editable QComboBox by default adds the typed text as a new item on Return; the count of
    // 12 shows that this one does not.
    QTest::keyClick(months.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(months.count(), 12);
    EXPECT_EQ(months.currentText().toStdString(), "Июнь");
    EXPECT_EQ(shown.size(), 5u);
    // Still June from the first typing, as none of the later texts matched a month.
    EXPECT_EQ(dialog->BegDate, EncodeDate(2023, 6, 1));
}

TEST_F(SetPeriodFormTest, CalendarPopUpIsMadeWhenFirstOpened) {
    std::unique_ptr<TSPF> dialog = OpenDialog();
    // The click below is aimed by the picker's width and height, so the window must be on screen
    // and laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    EXPECT_TRUE(dialog->findChildren<QCalendarWidget*>().isEmpty());

    // The user clicks the picker's drop-down arrow.
    DatePicker& picker = *dialog->BegDTP;
    // Four pixels in from the right edge at half height, which lands on the arrow and not on the
    // date text.
    QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(picker.width() - 4, picker.height() / 2));
    const QList<QCalendarWidget*> calendars = picker.findChildren<QCalendarWidget*>();
    ASSERT_EQ(calendars.size(), 1);
    EXPECT_TRUE(calendars[0]->isVisible());
    // The calendar opens on the picker's own date, the first of the current month, and not on
    // today, 17 May.
    EXPECT_EQ(calendars[0]->selectedDate(), QDate(2023, 5, 1));
    // Closes the pop-up window around the calendar, so that it is not left open when the dialog is
    // destroyed.
    calendars[0]->window()->close();
}
