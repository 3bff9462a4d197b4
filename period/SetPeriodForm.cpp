/*
 * Builds the period dialog in code and turns a month list and two pickers into one pair of dates.
 * A month choice sets the dialog's own dates and moves the pickers; a picker change sets one date
 * and copies it to RNF at once. Ok, or Enter in a picker, copies both dates and closes, while
 * Cancel only closes. RNF must point at a live period whenever these handlers write.
 */
#include "period/SetPeriodForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "period/PeriodChoices.h"
#include "period/ReportingPeriod.h"
#include "platform/ErrorReport.h"
#include "platform/widgets/ComboBoxRules.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/EnterPressesButtons.h"

namespace {

QGroupBox* MakeGroup(const char* name, const QString& caption, QWidget* content, QWidget* parent) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    auto* layout = new QVBoxLayout(group);
    // Adding the content to the layout makes the group its parent, so widgets created without a
    // parent are still deleted with the dialog.
    layout->addWidget(content);
    return group;
}

DatePicker* MakePicker(const char* name, TDateTime designDate) {
    auto* picker = new DatePicker;
    picker->setObjectName(name);
    picker->setDateTime(designDate);
    return picker;
}

QPushButton* MakeButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so Enter pressed in another field could
    // otherwise click one.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

TSPF::TSPF(QWidget* owner) : QDialog(owner) {
    setObjectName("SPF");
    setWindowTitle("Установка периода");
    // Customizing the hints and asking for the title alone leaves out the title bar's close
    // button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(QFont("Arial", 12));

    BegDTP = MakePicker("BegDTP", BegDTPDesignDate);
    GroupBox1 = MakeGroup("GroupBox1", "начальная дата", BegDTP, this);
    // This picker's time of day is 1.688 seconds later than the other's. A period of one picked
    // day thus comes to slightly over 1 and is truncated to 1; with the times swapped it would be
    // 0.
    EndDTP = MakePicker("EndDTP", EndDTPDesignDate);
    GroupBox2 = MakeGroup("GroupBox2", "конечная дата", EndDTP, this);

    MonthCB = new QComboBox;
    MonthCB->setObjectName("MonthCB");
    MonthCB->setEditable(true);
    // Typed text must not become a new item, because an item's position is its month number less
    // 1.
    MonthCB->setInsertPolicy(QComboBox::NoInsert);
    MonthCB->setCompleter(nullptr);
    for (const char* name : PeriodMonthNames)
        MonthCB->addItem(name);
    MonthCB->setCurrentIndex(0);
    GroupBox3 = MakeGroup("GroupBox3", "выбор месяца", MonthCB, this);

    ApplayB = MakeButton("ApplayB", "Ok", this);
    ApplayB->setFont(QFont("Arial", 16, QFont::Bold));
    ApplayB->setMinimumHeight(44);
    CancelB = MakeButton("CancelB", "Отмена", this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ApplayB, 2);
    buttons->addWidget(CancelB, 1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(GroupBox1, 0, 0);
    layout->addWidget(GroupBox3, 0, 1);
    layout->addWidget(GroupBox2, 1, 0);
    layout->addLayout(buttons, 1, 1, Qt::AlignBottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each handler's errors are reported where it returns (the application's error report).
    const auto on = [this](auto* sender, auto signal, void (TSPF::*handler)()) {
        connect(sender, signal, this, Guarded([this, handler] { (this->*handler)(); }));
    };
    on(MonthCB, &QComboBox::activated, &TSPF::MonthCBChange);
    // The textEdited signal comes from typing and not from text set by code, so selecting an item
    // here does not start the handler again.
    connect(MonthCB->lineEdit(), &QLineEdit::textEdited, this, Guarded([this] {
                SelectItemNamedByText(*MonthCB);
                MonthCBChange();
            }));
    on(BegDTP, &DatePicker::changed, &TSPF::BegDTPChange);
    on(EndDTP, &DatePicker::changed, &TSPF::EndDTPChange);
    for (DatePicker* picker : {BegDTP, EndDTP}) {
        connect(picker, &DatePicker::keyPressed, this,
                [this](QChar key) { RunGuarded([this, key] { BegDTPKeyPress(key); }); });
    }
    on(ApplayB, &QPushButton::clicked, &TSPF::ApplayBClick);
    on(CancelB, &QPushButton::clicked, &TSPF::CancelBClick);
    // Neither button is a default one, but Enter on a focused button presses it.
    EnterPressesButtons(*this);

    // Must come last: it uses the month list and both pickers.
    FormCreate();
}

TSPF::~TSPF() = default;

void TSPF::FormCreate() {
    const DateParts today = DecodeDate(Date());
    Year = today.year;
    Month = today.month;
    Day = today.day;
    // August, month 8, is item 7. The activated signal reports only the user's choices, so the
    // handler has to be called directly afterwards.
    MonthCB->setCurrentIndex(Month - 1);
    MonthCBChange();
}

// Year is the one FormCreate stored, so a month choice falls in the year in which the dialog was
// built. For February 2024 the dates are the 1st and the 29th.
void TSPF::MonthCBChange() {
    const int month = MonthCB->currentIndex() + 1;
    // With no item selected the month is 0, and the encode raises before anything changes.
    const TDateTime first = StartOfAMonth(Year, month);
    const TDateTime last = EndOfAMonth(Year, month);
    BegDate = first;
    EndDate = last;
    BegDTP->setDate(BegDate);
    EndDTP->setDate(EndDate);
}

void TSPF::BegDTPChange() {
    BegDate = BegDTP->date();
    RNF->BegDate = BegDate;
}

void TSPF::EndDTPChange() {
    EndDate = EndDTP->date();
    RNF->EndDate = EndDate;
}

void TSPF::ApplayBClick() {
    // A month choice does not itself write to RNF, so both dates are copied here.
    RNF->BegDate = BegDate;
    RNF->EndDate = EndDate;
    close();
}

void TSPF::CancelBClick() {
    close();
}

void TSPF::BegDTPKeyPress(QChar key) {
    // Connected to both pickers; Enter arrives as a carriage return and acts as Ok, and other keys
    // are ignored here.
    if (key == QChar('\r')) ApplayBClick();
}

void TSPF::keyPressEvent(QKeyEvent* event) {
    // QDialog's own handler would reject the dialog on Escape, so the key is dropped before
    // reaching it.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}
