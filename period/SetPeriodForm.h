#pragma once

#include <QDialog>
#include <cstdint>

#include "platform/DateTime.h"

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QPushButton;
class DatePicker;

// The period dialog: sets the main window's reporting period by a month of the current year or
// by two date pickers. It writes the period into the main window through RNF.
class TSPF : public QDialog {
    Q_OBJECT

public:
    // Builds the dialog as designed, then runs FormCreate.
    explicit TSPF(QWidget* owner);
    ~TSPF() override;

    QGroupBox* GroupBox1;
    DatePicker* BegDTP;
    QGroupBox* GroupBox2;
    DatePicker* EndDTP;
    QGroupBox* GroupBox3;
    QComboBox* MonthCB;
    QPushButton* ApplayB;
    QPushButton* CancelB;

    TDateTime BegDate = 0;
    TDateTime EndDate = 0;
    std::uint16_t Year = 0;
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;

    void FormCreate();
    void MonthCBChange();
    void BegDTPChange();
    void EndDTPChange();
    void ApplayBClick();
    void CancelBClick();
    void BegDTPKeyPress(QChar key);

protected:
    // Escape does nothing here: only the two buttons and Enter in a picker close the dialog.
    void keyPressEvent(QKeyEvent* event) override;
};
