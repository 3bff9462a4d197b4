#pragma once

#include <QChar>
#include <QDateTimeEdit>

#include "platform/DateTime.h"

// A date picker: holds a date with a time of day and shows only the date, in the user's short
// date format, with a drop-down calendar. Setting its date from code changes only the day and
// keeps the time of day it holds; reading its date gives the day with that time. `changed` comes
// only when the user changes the date (typing or the calendar), never when code sets it.
class DatePicker : public QDateTimeEdit {
    Q_OBJECT

public:
    explicit DatePicker(QWidget* parent = nullptr);

    // Sets day and time of day, as a window's design gives them.
    void setDateTime(TDateTime value);
    // Sets the day only; the time of day stays.
    void setDate(TDateTime value);
    // The day shown, at the time of day held.
    TDateTime date() const;

signals:
    void changed();
    // A key press that gives a character (Enter gives '\r'), before the picker handles it.
    void keyPressed(QChar key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showDay(TDateTime value);

    double timeOfDay_ = 0.0;  // the fraction of a day, never negative
    QDate shownDay_;          // the day last shown, set by code or by the user
    bool settingFromCode_ = false;
};
