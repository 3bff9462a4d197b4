#pragma once

#include <QMainWindow>
#include <string>

#include "database/Database.h"
#include "database/Query.h"
#include "period/ReportingPeriod.h"
#include "platform/FormatSettings.h"
#include "platform/OpenDialog.h"

class ColorButton;
class LinkLabel;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class RadioGroup;
class StatusLine;

// The main window: the goods imports on the left; the period, the two Generator parameters, the
// auto-save box and the Generator button on the right. The reporting period, BegDate and
// EndDate, comes from its base; RNF (period/ReportingPeriod.h) holds the one main window.
class TRNF : public QMainWindow, public TReportingPeriod {
    Q_OBJECT

public:
    // Builds the window and its controls; program start runs FormCreate after it.
    explicit TRNF(QWidget* owner);
    ~TRNF() override;

    QGroupBox* LGB;
    QGroupBox* DBGB;
    QLabel* Label3;
    QComboBox* CB;
    QLineEdit* dbE;
    QPushButton* dbReviewB;
    QGroupBox* nameGB;
    QComboBox* nameCB;
    QGroupBox* priceGB;
    QComboBox* priceCB;
    ColorButton* expDBdxfCB;
    QGroupBox* ExcelGB;
    QLineEdit* excelE;
    QPushButton* excelReviewB;
    QLabel* Label5;
    QLineEdit* XLSRowE;
    RadioGroup* XLSRG;
    QCheckBox* XLSChB;
    ColorButton* expXLSdxfCB;
    QGroupBox* txtGB;
    QLineEdit* txtE;
    QPushButton* txtReviewB;
    ColorButton* expTXTdxfCB;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLabel* FDL;
    QLabel* Label2;
    QLabel* LDL;
    ColorButton* SPdxfCB;
    QGroupBox* GroupBox2;
    QLineEdit* SE;
    QGroupBox* GroupBox3;
    QLineEdit* DE;
    QCheckBox* ChB;
    QLabel* Label4;
    ColorButton* GdxfCB;
    LinkLabel* LMDSimpleLabel2;
    // The status line left of the link label: what the last import or Generator run did.
    StatusLine* StatusL;
    OpenDialog OD;
    Database D;
    Query Q;
    QMenuBar* MM;
    QAction* N1;
    QAction* N2;

    std::string WorkDir;

    void FormCreate();
    void FormActivate();
    void SPBClick();
    void N1Click();
    void N2Click();
    void txtReviewBClick();
    void expTXTdxfCBClick();
    void excelReviewBClick();
    void expXLSdxfCBClick();
    void dbReviewBClick();
    void expDBdxfCBClick();
    void GdxfCBClick();

    // A goods file dropped on the window or named on the command line: its path fills the path
    // edit of its kind; a file of another kind, or none, is refused on the status line.
    void OfferGoodsFile(const QString& path);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Files dragged over an edit are dropped on the window, not typed into the edit.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildImportGroup(QWidget* parent);
    void buildRightColumn(QWidget* parent);
    void connectHandlers();
    // Runs FormActivate on the window's first activation and never again.
    void activateOnce();
    void showPeriod();
    // The status after an import from the file at `path`.
    void showImported(const QString& path);

    // The user's locale settings, for numbers and dates.
    const FormatSettings settings_;
    bool activated_ = false;
    bool captionsFitted_ = false;
};
