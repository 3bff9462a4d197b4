/*
 * Builds the main window and steers it from start to import. The constructor creates both columns
 * and then connects the handlers; FormCreate() settles WorkDir, and the first activation sets the
 * default period. A file dropped on the window or named at the start only fills a path edit;
 * nothing is imported until a button is clicked. BegDate and EndDate hold the period, and
 * showPeriod() has to run after a change for the labels to follow.
 */
#include "app/DorudoZivForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <filesystem>
#include <system_error>

#include "app/ColorButton.h"
#include "app/CurrentDirectory.h"
#include "app/FaceColours.h"
#include "app/Help.h"
#include "app/LinkLabel.h"
#include "app/StatusLine.h"
#include "app/StatusTexts.h"
#include "goods/Goods.h"
#include "goods/GoodsSource.h"
#include "period/SetPeriodForm.h"
#include "platform/CodePage.h"
#include "platform/ErrorReport.h"
#include "platform/Interaction.h"
#include "platform/widgets/CaptionFit.h"
#include "platform/widgets/ComboBoxRules.h"
#include "platform/widgets/EnterPressesButtons.h"
#include "platform/widgets/MenuBarStyle.h"
#include "platform/widgets/RadioGroup.h"
#include "spreadsheet/files/GsfLibrary.h"

namespace {

const QColor MoneyGreen(192, 220, 192);
const QColor Yellow(255, 255, 0);
const QColor Lime(0, 255, 0);

const char* const ContactAddress = "tetrad@example.com";

// The path edits' first texts: the root of drive C: on Windows, the root folder elsewhere.
#ifdef _WIN32
const char* const FirstDatabasePath = "C:\\";
const char* const FirstSheetPath = "c:\\*.xls";
const char* const FirstTextPath = "C:\\*.txt";
#else
const char* const FirstDatabasePath = "/";
const char* const FirstSheetPath = "/*.xls";
const char* const FirstTextPath = "/*.txt";
#endif

// Returns the control with its own type, so that creating, naming and storing it fit in one
// statement.
template <class Control>
Control* Named(Control* control, const char* name) {
    control->setObjectName(name);
    return control;
}

// The coordinates count from the parent's corner, so controls move with their group. No layout
// manages them: resizing the window does not rearrange them.
void Place(QWidget* control, int x, int y, int width, int height) {
    control->setGeometry(x, y, width, height);
}

// The palette alone is not enough: a child widget does not fill its background by default, and its
// parent's face would show through.
void PaintBackground(QWidget* widget, const QColor& colour) {
    widget->setPalette(WithFace(widget->palette(), colour));
    widget->setAutoFillBackground(true);
}

QComboBox* MakeComboBox(const char* name, QWidget* parent) {
    auto* combo = Named(new QComboBox(parent), name);
    // The user may type any text, but NoInsert keeps it out of the list on Enter, and without a
    // completer Qt does not finish or replace what is typed.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    return combo;
}

}  // namespace

// The hints ask for a title bar only, without the minimise, maximise and close buttons, so the
// menu's N2 is the window's own way to close.
TRNF::TRNF(QWidget* owner)
    : QMainWindow(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      settings_(UserFormatSettings()) {
    setObjectName("RNF");
    D.SetDatabaseName("devod");
    D.SetDriverName("STANDARD");
    Q.SetDatabaseName("devod");
    setWindowTitle("Программа автозаполнения тетради учета ПБОЮЛ. Версия 1.3.0.0 ");
    PaintBackground(this, MoneyGreen);

    MM = Named(menuBar(), "MM");
    // Themes give the menu bar a palette of its own; it stands on the window's face.
    MM->setPalette(WithFace(MM->palette(), MoneyGreen, QPalette::ButtonText));
    auto* menuStyle = new MenuBarStyle;
    // setStyle() does not take ownership of the style. With the menu bar as its parent, the style
    // is deleted along with it.
    menuStyle->setParent(MM);
    MM->setStyle(menuStyle);
    N1 = Named(MM->addAction("Помощь"), "N1");
    N2 = Named(MM->addAction("Выход"), "N2");

    auto* area = new QWidget(this);
    setCentralWidget(area);
    buildImportGroup(area);
    buildRightColumn(area);

    // The bottom line: the status on the left, the link label in the right corner, below every
    // other control at any size.
    QStatusBar* bottom = statusBar();
    bottom->setSizeGripEnabled(false);
    StatusL = Named(new StatusLine, "status");
    // The stretch of 1 gives the status line all the width the link label leaves free.
    bottom->addWidget(StatusL, 1);
    LMDSimpleLabel2 = Named(new LinkLabel(ContactAddress, QString("mailto:") + ContactAddress),
                            "LMDSimpleLabel2");
    bottom->addPermanentWidget(LMDSimpleLabel2);

    // The right column ends at 312 + 207 = 519, within the starting width of 527. Narrower sizes
    // are allowed down to 300 and cut that column off.
    setMinimumSize(300, 500);
    setMaximumSize(600, 593);
    move(183, 0);
    resize(527, 533);
    setAcceptDrops(true);
    // Has to follow the building of both columns, as findChildren() meets only the edits that
    // exist by now. It searches all levels, so the edits inside the editable combo boxes are
    // included.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->installEventFilter(this);

    connectHandlers();
    EnterPressesButtons(*this);
}

TRNF::~TRNF() {
    // RNF is cleared only while it names this window, so destroying another instance leaves the
    // main window's pointer alone.
    if (RNF == this) RNF = nullptr;
}

void TRNF::buildImportGroup(QWidget* parent) {
    LGB = Named(new QGroupBox("Импорт", parent), "LGB");
    Place(LGB, 2, 2, 296, 456);

    DBGB = Named(new QGroupBox("из таблицы БД", LGB), "DBGB");
    Place(DBGB, 4, 16, 288, 172);
    PaintBackground(DBGB, MoneyGreen);
    Label3 = Named(new QLabel("Драйвер:", DBGB), "Label3");
    Place(Label3, 8, 19, 60, 20);
    CB = MakeComboBox("CB", DBGB);
    CB->addItems(
        {"STANDARD", "SYBASE", "INFORMIX", "ORACLE", "MSSQL", "SQL Server", "MSACCESS", "DB2", ""});
    CB->setCurrentIndex(0);
    Place(CB, 72, 18, 150, 22);
    dbE = Named(new QLineEdit(FirstDatabasePath, DBGB), "dbE");
    Place(dbE, 8, 44, 238, 22);
    dbReviewB = Named(new QPushButton(">>", DBGB), "dbReviewB");
    Place(dbReviewB, 250, 44, 30, 22);
    nameGB = Named(new QGroupBox("поле наименования товара", DBGB), "nameGB");
    Place(nameGB, 8, 70, 196, 46);
    nameCB = MakeComboBox("nameCB", nameGB);
    Place(nameCB, 8, 18, 180, 22);
    priceGB = Named(new QGroupBox("поле цены", DBGB), "priceGB");
    Place(priceGB, 8, 120, 196, 46);
    priceCB = MakeComboBox("priceCB", priceGB);
    Place(priceCB, 8, 18, 180, 22);
    // The database import button stands over the lower right corner of its group.
    expDBdxfCB = Named(new ColorButton("Импорт", Yellow, LGB), "expDBdxfCB");
    // The button is a child of LGB, as DBGB is, so both are placed in LGB's coordinates. It starts
    // at x 216, clear of priceGB, which ends at 4 + 8 + 196 = 208; raise() keeps it above DBGB.
    Place(expDBdxfCB, 216, 128, 70, 52);
    expDBdxfCB->raise();

    ExcelGB = Named(new QGroupBox("из таблицы Excel", LGB), "ExcelGB");
    Place(ExcelGB, 4, 192, 288, 166);
    PaintBackground(ExcelGB, MoneyGreen);
    excelE = Named(new QLineEdit(FirstSheetPath, ExcelGB), "excelE");
    Place(excelE, 8, 18, 238, 22);
    excelReviewB = Named(new QPushButton(">>", ExcelGB), "excelReviewB");
    Place(excelReviewB, 250, 18, 30, 22);
    Label5 = Named(new QLabel("Данные начинаются со строки №", ExcelGB), "Label5");
    Place(Label5, 8, 45, 214, 20);
    XLSRowE = Named(new QLineEdit("3", ExcelGB), "XLSRowE");
    Place(XLSRowE, 226, 44, 40, 22);
    // Column E is not offered, so an item's index is no column offset: item 3 is F, not E. The
    // import therefore goes by the item's text.
    XLSRG =
        Named(new RadioGroup("Цена находится в столбце:", {"B", "C", "D", "F", "G"}, 5, ExcelGB),
              "XLSRG");
    XLSRG->SetItemIndex(0);
    Place(XLSRG, 8, 70, 272, 48);
    XLSChB = Named(new QCheckBox("показать таблицу", ExcelGB), "XLSChB");
    Place(XLSChB, 8, 131, 150, 20);
    expXLSdxfCB = Named(new ColorButton("Импорт", Yellow, ExcelGB), "expXLSdxfCB");
    Place(expXLSdxfCB, 200, 122, 80, 38);

    txtGB = Named(new QGroupBox("из текстового файла", LGB), "txtGB");
    Place(txtGB, 4, 362, 288, 90);
    PaintBackground(txtGB, MoneyGreen);
    txtE = Named(new QLineEdit(FirstTextPath, txtGB), "txtE");
    Place(txtE, 8, 18, 238, 22);
    txtReviewB = Named(new QPushButton(">>", txtGB), "txtReviewB");
    Place(txtReviewB, 250, 18, 30, 22);
    expTXTdxfCB = Named(new ColorButton("Импорт", Yellow, txtGB), "expTXTdxfCB");
    Place(expTXTdxfCB, 200, 46, 80, 38);
}

void TRNF::buildRightColumn(QWidget* parent) {
    GroupBox1 = Named(new QGroupBox("Установка периода", parent), "GroupBox1");
    Place(GroupBox1, 312, 2, 207, 116);
    Label1 = Named(new QLabel("с", GroupBox1), "Label1");
    Place(Label1, 10, 24, 18, 20);
    FDL = Named(new QLabel("дата", GroupBox1), "FDL");
    Place(FDL, 34, 24, 160, 20);
    Label2 = Named(new QLabel("по", GroupBox1), "Label2");
    Place(Label2, 10, 48, 22, 20);
    LDL = Named(new QLabel("дата", GroupBox1), "LDL");
    Place(LDL, 34, 48, 160, 20);
    SPdxfCB = Named(new ColorButton("Установить", Yellow, GroupBox1), "SPdxfCB");
    Place(SPdxfCB, 10, 74, 187, 32);

    GroupBox2 = Named(new QGroupBox("Сумма облагаемая налогом", parent), "GroupBox2");
    Place(GroupBox2, 312, 124, 207, 54);
    SE = Named(new QLineEdit("20000", GroupBox2), "SE");
    Place(SE, 10, 22, 187, 22);

    GroupBox3 = Named(new QGroupBox("Доля торговых дней (<1)", parent), "GroupBox3");
    Place(GroupBox3, 312, 184, 207, 54);
    DE = Named(new QLineEdit("0,6", GroupBox3), "DE");
    Place(DE, 10, 22, 187, 22);

    ChB = Named(new QCheckBox("Автоматически сохранять", parent), "ChB");
    ChB->setChecked(true);
    Place(ChB, 316, 248, 200, 20);
    Label4 = Named(new QLabel(" и закрывать Excel", parent), "Label4");
    Place(Label4, 332, 268, 180, 18);

    GdxfCB = Named(new ColorButton("Генератор", Lime, parent), "GdxfCB");
    // Disabled at the start. SPBClick() and the import handlers enable it.
    GdxfCB->setEnabled(false);
    Place(GdxfCB, 312, 296, 207, 64);
}

void TRNF::connectHandlers() {
    // Takes the handler as a member pointer, so that each button's call is wrapped in Guarded the
    // same way. With the window as context object, the connections end when it is destroyed.
    const auto onClick = [this](QPushButton* button, void (TRNF::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                Guarded([this, handler] { (this->*handler)(); }));
    };
    onClick(SPdxfCB, &TRNF::SPBClick);
    onClick(txtReviewB, &TRNF::txtReviewBClick);
    onClick(expTXTdxfCB, &TRNF::expTXTdxfCBClick);
    onClick(excelReviewB, &TRNF::excelReviewBClick);
    onClick(expXLSdxfCB, &TRNF::expXLSdxfCBClick);
    onClick(dbReviewB, &TRNF::dbReviewBClick);
    onClick(expDBdxfCB, &TRNF::expDBdxfCBClick);
    onClick(GdxfCB, &TRNF::GdxfCBClick);
    N1->setShortcut(QKeySequence(Qt::Key_F1));
    connect(N1, &QAction::triggered, this, Guarded([this] { N1Click(); }));
    connect(N2, &QAction::triggered, this, Guarded([this] { N2Click(); }));
    // The import reads currentIndex(), which typing alone need not change, so typed text has to
    // select its item. textEdited comes from the user's typing and not from setText(), so a text
    // set by the selection does not start this again.
    for (QComboBox* fieldList : {nameCB, priceCB}) {
        connect(fieldList->lineEdit(), &QLineEdit::textEdited, this,
                [fieldList] { SelectItemNamedByText(*fieldList); });
    }
}

// The error code overloads report failure without throwing. An empty WorkDir, which stands for a
// removed current directory, is no directory and cannot be created, so it ends in the message.
// create_directory() makes one level only: the parent has to exist.
void TRNF::FormCreate() {
    WorkDir = CurrentDirectory();
    std::error_code error;
    if (std::filesystem::is_directory(WorkDir, error)) return;
    if (!std::filesystem::create_directory(WorkDir, error)) {
        CurrentInteraction().ShowMessage(QString("Невозможно открыть директорию ") +
                                         DecodeBytes(WorkDir));
    }
}

void TRNF::FormActivate() {
    const int year = DecodeDate(Date()).year;
    BegDate = StartOfAYear(year);
    // Dates count in days, so the default period ends 100 days before 31 December, on 22
    // September, in leap years too.
    EndDate = EndOfAYear(year) - 100.0;
    showPeriod();
}

void TRNF::SPBClick() {
    GdxfCB->setEnabled(true);
    LGB->setEnabled(true);
    {
        // exec() returns once the dialog is closed, and the block destroys the dialog before
        // showPeriod() reads the dates.
        TSPF dialog(this);
        dialog.exec();
    }
    showPeriod();
}

void TRNF::N1Click() {
    // Replaces the name set by StartProgram(). This one has no folder, so its document is looked
    // for in HelpFolders().
    SetHelpFile("vorad.hlp");
    ShowHelpContext(1);
}

void TRNF::N2Click() {
    close();
}

bool TRNF::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) activateOnce();
    return QMainWindow::event(event);
}

void TRNF::showEvent(QShowEvent* event) {
    // The controls stand where the window was designed, in the desktop's font: where a caption
    // does not fit under it, the window takes a smaller size of that font. Measured once, when
    // the bottom line has been laid out too.
    if (!captionsFitted_) {
        captionsFitted_ = true;
        // Runs before the base class handles the event. The flag is needed because a window hidden
        // and shown again gets another show event.
        FitCaptions(*this);
    }
    QMainWindow::showEvent(event);
    // Without a window manager no activation may come: then the first turn of the event loop
    // stands for it.
    if (!activated_) QTimer::singleShot(0, this, [this] { activateOnce(); });
}

void TRNF::activateOnce() {
    // Activation comes back each time the user returns to the window. Without this test
    // FormActivate() would then put the default period over the one the user has set.
    if (activated_) return;
    // Set before the call, so that an activation arriving while FormActivate() runs, or an error
    // in it, cannot start it a second time.
    activated_ = true;
    RunGuarded([this] { FormActivate(); });
}

void TRNF::showPeriod() {
    FDL->setText(QString::fromStdString(DateToStr(BegDate, settings_)));
    LDL->setText(QString::fromStdString(DateToStr(EndDate, settings_)));
}

void TRNF::OfferGoodsFile(const QString& path) {
    const QFileInfo file(path);
    const std::optional<GoodsSource> source = GoodsSourceOf(QFile::encodeName(path).toStdString());
    // A known kind is not enough: isFile() also turns away folders and paths that lead to nothing.
    if (!source || !file.isFile()) {
        StatusL->showText(UnsuitableFileStatus(file.fileName()));
        return;
    }
    // The last branch takes whatever is neither text nor spreadsheet, so a kind added to
    // GoodsSource would land in dbE unless it gets a branch here.
    QLineEdit* edit = *source == GoodsSource::Text          ? txtE
                      : *source == GoodsSource::Spreadsheet ? excelE
                                                            : dbE;
    edit->setText(file.absoluteFilePath());
}

void TRNF::showImported(const QString& path) {
    // Reads goods.Count as it is now, so call this only after the import has filled the list.
    StatusL->showText(ImportedStatus(goods.Count, QFileInfo(path).fileName()));
    // With goods in, the Generator may run: the library its notebook is saved with loads
    // meanwhile.
    PreloadWorkbookFileLibrary();
}

void TRNF::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers the drop only to a widget that accepted the drag when it entered.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

bool TRNF::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            // Qt's drag enter and drag move events both derive from QDropEvent, so one cast serves
            // the three types.
            auto* drag = static_cast<QDropEvent*>(event);
            // Dragged text without URLs is left to the edit, which inserts it as usual.
            if (!drag->mimeData()->hasUrls()) break;
            if (event->type() == QEvent::Drop) {
                dropEvent(drag);
            } else {
                drag->acceptProposedAction();
            }
            // True ends the event here; otherwise the edit would handle the drop itself and insert
            // the address as text.
            return true;
        }
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TRNF::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty()) return;
    event->acceptProposedAction();
    // Of several files dropped together only the first is used.
    const QUrl& url = urls.front();
    // A link that is not a local file is cut down to its last part, the name a refusal shows on
    // the status line.
    OfferGoodsFile(url.isLocalFile() ? url.toLocalFile() : url.fileName());
}
