/*
 * Converts between day-number date values and the day an edit widget shows. The fraction of the
 * day is kept aside in `timeOfDay_`, because the widget is given the day alone, and is joined to
 * the day again on reading.
 */
#include "platform/widgets/DatePicker.h"

#include <QKeyEvent>
#include <cmath>

#include "platform/FormatSettings.h"

namespace {

// Day 0 of the date values.
const QDate DayZero(1899, 12, 30);

}  // namespace

DatePicker::DatePicker(QWidget* parent) : QDateTimeEdit(parent) {
    setDisplayFormat(QString::fromStdString(UserFormatSettings().ShortDateFormat));
    setCalendarPopup(true);
    // Qt also signals when the day stays (Enter reads the text back): only a new day is a change.
    connect(this, &QDateTimeEdit::dateChanged, this, [this](QDate day) {
        // `showDay` raises the flag because Qt signals during its `setDate` call, before
        // `shownDay_` is updated.
        if (settingFromCode_ || day == shownDay_) return;
        shownDay_ = day;
        emit changed();
    });
}

void DatePicker::setDateTime(TDateTime value) {
    // The time is the size of the fraction even before day zero: -1.25 is the day 1899-12-29 with
    // time 0.25, a quarter past midnight.
    timeOfDay_ = std::fabs(value - std::trunc(value));
    showDay(value);
}

void DatePicker::setDate(TDateTime value) {
    showDay(value);
}

TDateTime DatePicker::date() const {
    return WithTimeOfDay(double(DayZero.daysTo(QDateTimeEdit::date())), timeOfDay_);
}

void DatePicker::showDay(TDateTime value) {
    settingFromCode_ = true;
    QDateTimeEdit::setDate(DayZero.addDays(static_cast<qint64>(std::trunc(value))));
    settingFromCode_ = false;
    // Read back from the widget, so that it is the day actually accepted and later comparisons
    // hold.
    shownDay_ = QDateTimeEdit::date();
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit keyPressed(QChar('\r'));
    } else if (!event->text().isEmpty()) {
        // Keys without text, such as the arrows, emit nothing.
        emit keyPressed(event->text().front());
    }
    QDateTimeEdit::keyPressEvent(event);
}
