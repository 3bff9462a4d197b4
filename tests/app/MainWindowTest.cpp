#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ColorButton.h"
#include "app/CommandLine.h"
#include "app/CurrentDirectory.h"
#include "app/DorudoZivForm.h"
#include "app/LinkLabel.h"
#include "app/ProgramEntry.h"
#include "app/StatusLine.h"
#include "app/StatusTexts.h"
#include "period/SetPeriodForm.h"
#include "platform/Clock.h"
#include "platform/ScriptedInteraction.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/app/CurrentDirectoryGuard.h"
#include "tests/support/SeamGuards.h"
#include "tests/support/TempDir.h"

namespace {

// Dates count in days, so this is the fraction of a day that has passed when its last millisecond
// begins. Added to a date's midnight it gives the inclusive end of a period.
constexpr double LastMillisecond = (MSecsPerDay - 1) / MSecsPerDay;

class MainWindowTest : public ::testing::Test {
protected:
    void SetToday(int year, int month, int day) {
        const TDateTime today = EncodeDateTime(year, month, day, 10, 30, 0, 0);
        // The date is captured by value because the clock is read long after this function has
        // returned.
        SetClockForTesting([today] { return today; });
    }

    // Program start: the window is created, shown and gets its first turn of the event loop.
    void Start() {
        // A repeated call builds the new window before the assignment destroys the earlier one.
        window = StartProgram();
        QApplication::processEvents();
    }

    // Runs `act` on the period dialog once it is open, while `open` shows it modally.
    void WithPeriodDialog(const std::function<void()>& open,
                          const std::function<void(TSPF&)>& act) {
        bool seen = false;
        // The timer has to be queued before `open` is called, because `open` blocks in the
        // dialog's own event loop until the dialog closes; the timer fires inside that loop. For
        // the same reason `act` must close the dialog, or `open` would not return. If no period
        // dialog is the active modal widget, `act` is skipped and the flag stays false.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TSPF*>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen = true;
            act(*dialog);
        });
        open();
        EXPECT_TRUE(seen) << "the period dialog did not come up";
    }

    TempDir directory;
    CurrentDirectoryGuard currentDirectory{directory.path().string()};
    std::vector<std::string> lines;
    ScriptedInteraction interaction{[this](const std::string& line) { lines.push_back(line); }};
    InteractionGuard installed{&interaction};
    FormatSettingsGuard settings{FormatSettings::Russian()};
    ClockGuard clock{nullptr};
    // The last member is destroyed first, so the window goes away while the clock, the settings,
    // the interaction and the directory it may use are still in place.
    std::unique_ptr<TRNF> window;
};

// Where a control stands in its window.
QRect InWindow(const QWidget* control) {
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

QString CaptionOf(const QWidget& control) {
    if (auto* group = qobject_cast<const QGroupBox*>(&control)) return group->title();
    if (auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(&control)) return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(&control)) return combo->currentText();
    // No expected caption is a question mark, so a control of a kind not handled above fails the
    // comparison instead of passing unnoticed.
    return "?";
}

TEST_F(MainWindowTest, EveryControlHasItsNameCaptionAndPlace) {
    struct Control {
        const char* name;
        const char* caption;
        // The object name of the direct parent. With nullptr the test asks only that the control
        // belongs to the form's window, at whatever depth.
        const char* in;
    };
    const std::vector<Control> controls = {
        {"LGB", "Импорт", nullptr},
        {"DBGB", "из таблицы БД", "LGB"},
        {"Label3", "Драйвер:", "DBGB"},
        {"CB", "STANDARD", "DBGB"},
        {"dbE", "/", "DBGB"},
        {"dbReviewB", ">>", "DBGB"},
        {"nameGB", "поле наименования товара", "DBGB"},
        {"nameCB", "", "nameGB"},
        {"priceGB", "поле цены", "DBGB"},
        {"priceCB", "", "priceGB"},
        {"expDBdxfCB", "Импорт", "LGB"},
        {"ExcelGB", "из таблицы Excel", "LGB"},
        {"excelE", "/*.xls", "ExcelGB"},
        {"excelReviewB", ">>", "ExcelGB"},
        {"Label5", "Данные начинаются со строки №", "ExcelGB"},
        {"XLSRowE", "3", "ExcelGB"},
        {"XLSRG", "Цена находится в столбце:", "ExcelGB"},
        {"XLSChB", "показать таблицу", "ExcelGB"},
        {"expXLSdxfCB", "Импорт", "ExcelGB"},
        {"txtGB", "из текстового файла", "LGB"},
        {"txtE", "/*.txt", "txtGB"},
        {"txtReviewB", ">>", "txtGB"},
        {"expTXTdxfCB", "Импорт", "txtGB"},
        {"GroupBox1", "Установка периода", nullptr},
        {"Label1", "с", "GroupBox1"},
        {"FDL", "дата", "GroupBox1"},
        {"Label2", "по", "GroupBox1"},
        {"LDL", "дата", "GroupBox1"},
        {"SPdxfCB", "Установить", "GroupBox1"},
        {"GroupBox2", "Сумма облагаемая налогом", nullptr},
        {"SE", "20000", "GroupBox2"},
        {"GroupBox3", "Доля торговых дней (<1)", nullptr},
        {"DE", "0,6", "GroupBox3"},
        {"ChB", "Автоматически сохранять", nullptr},
        {"Label4", " и закрывать Excel", nullptr},
        {"GdxfCB", "Генератор", nullptr},
        {"LMDSimpleLabel2", "tetrad@example.com", nullptr},
    };
    TRNF form(nullptr);
    for (const Control& c : controls) {
        auto* control = form.findChild<QWidget*>(c.name);
        // A missing control ends the test here, since the lines below dereference it.
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(CaptionOf(*control), QString::fromUtf8(c.caption)) << c.name;
        if (c.in) {
            EXPECT_EQ(control->parentWidget()->objectName(), c.in) << c.name;
        } else {
            EXPECT_EQ(control->window(), &form) << c.name;
        }
    }
    // Object names and fields are set separately, so two samples check that both lead to the same
    // widget.
    EXPECT_EQ(form.findChild<QLabel*>("FDL"), form.FDL);
    EXPECT_EQ(form.findChild<ColorButton*>("GdxfCB"), form.GdxfCB);
}

TEST_F(MainWindowTest, StartsInItsDesignedState) {
    // Constructing the form alone leaves the working directory empty and both ends of the period
    // at zero; these are filled later, by FormCreate and by the first activation.
    TRNF form(nullptr);
    EXPECT_EQ(form.windowTitle(), "Программа автозаполнения тетради учета ПБОЮЛ. Версия 1.3.0.0 ");
    EXPECT_FALSE(form.GdxfCB->isEnabled());
    EXPECT_TRUE(form.LGB->isEnabled());
    EXPECT_TRUE(form.ChB->isChecked());
    EXPECT_FALSE(form.XLSChB->isChecked());
    EXPECT_EQ(form.XLSRG->Items(), (QStringList{"B", "C", "D", "F", "G"}));
    EXPECT_EQ(form.XLSRG->ItemIndex(), 0);
    const QStringList drivers = {"STANDARD",   "SYBASE",   "INFORMIX", "ORACLE", "MSSQL",
                                 "SQL Server", "MSACCESS", "DB2",      ""};
    ASSERT_EQ(form.CB->count(), drivers.size());
    for (int i = 0; i < form.CB->count(); ++i)
        EXPECT_EQ(form.CB->itemText(i), drivers[i]);
    EXPECT_EQ(form.CB->currentIndex(), 0);
    for (QComboBox* combo : {form.CB, form.nameCB, form.priceCB}) {
        EXPECT_TRUE(combo->isEditable()) << combo->objectName().toStdString();
        // Qt would otherwise add a typed text to the list when Enter is pressed; with this policy
        // the list keeps just the entries the program put there.
        EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert);
    }
    EXPECT_EQ(form.nameCB->count(), 0);
    EXPECT_EQ(form.priceCB->count(), 0);
    EXPECT_TRUE(form.WorkDir.empty());
    EXPECT_EQ(form.BegDate, 0.0);
    EXPECT_EQ(form.EndDate, 0.0);
    EXPECT_EQ(form.OD.Options, unsigned(ofHideReadOnly | ofEnableSizing));
}

TEST_F(MainWindowTest, HasItsColours) {
    TRNF form(nullptr);
    const QColor moneyGreen(192, 220, 192);
    for (QWidget* area :
         std::initializer_list<QWidget*>{&form, form.DBGB, form.ExcelGB, form.txtGB}) {
        EXPECT_EQ(area->palette().color(QPalette::Window), moneyGreen)
            << area->objectName().toStdString();
        // The palette colour alone is not enough: a plain child widget paints its own background
        // only when this flag is set.
        EXPECT_TRUE(area->autoFillBackground());
    }
    for (ColorButton* button : {form.expDBdxfCB, form.expXLSdxfCB, form.expTXTdxfCB, form.SPdxfCB})
        EXPECT_EQ(button->faceColor(), QColor(255, 255, 0)) << button->objectName().toStdString();
    EXPECT_EQ(form.GdxfCB->faceColor(), QColor(0, 255, 0));
    EXPECT_TRUE(form.LMDSimpleLabel2->font().underline());
    EXPECT_EQ(form.LMDSimpleLabel2->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(MainWindowTest, HasNoCaptionBarButtonsAndItsSizeAndLimits) {
    Start();
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    // The flags are tested one at a time so that a failure names the button that came back. The
    // title hint stays, so the caption itself is still there.
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        EXPECT_FALSE(flags & button) << button;
    EXPECT_EQ(window->size(), QSize(527, 533));
    EXPECT_EQ(window->pos(), QPoint(183, 0));
    EXPECT_EQ(window->minimumSize(), QSize(300, 500));
    EXPECT_EQ(window->maximumSize(), QSize(600, 593));
}

TEST_F(MainWindowTest, TheBottomLineKeepsItsCornerAndCoversNoControlAtAnySize) {
    Start();
    // QRect::right() and bottom() give the last pixel inside the rectangle, so a label flush with
    // the corner is at distance 1, not 0: in a window 527 wide its right is 526. What counts is
    // that the distance does not change with the size.
    const auto distance = [&] {
        const QRect label = InWindow(window->LMDSimpleLabel2);
        return QSize(window->width() - label.right(), window->height() - label.bottom());
    };
    const QSize atStart = distance();
    // The first two sizes lie beyond the limits and are cut to 600x593 and 300x500; the third
    // brings the window back from its smallest to its first size.
    for (const QSize& asked : {QSize(1000, 1000), QSize(100, 100), QSize(527, 533)}) {
        window->resize(asked);
        QApplication::processEvents();
        EXPECT_EQ(distance(), atStart) << window->width() << "x" << window->height();
        // Every other control lies in the central area, which ends above the bottom line.
        const QRect controls = InWindow(window->centralWidget());
        for (const QWidget* bottom : {static_cast<QWidget*>(window->LMDSimpleLabel2),
                                      static_cast<QWidget*>(window->StatusL)}) {
            EXPECT_FALSE(InWindow(bottom).intersects(controls)) << window->width();
            EXPECT_FALSE(InWindow(bottom).intersects(InWindow(window->MM)));
        }
        EXPECT_LT(InWindow(window->StatusL).right(), InWindow(window->LMDSimpleLabel2).left());
    }
    window->resize(1000, 1000);
    EXPECT_EQ(window->size(), QSize(600, 593));
    // At the largest size every control shows whole.
    const QRect controls = InWindow(window->centralWidget());
    for (const QWidget* control :
         {static_cast<QWidget*>(window->LGB), static_cast<QWidget*>(window->expTXTdxfCB),
          static_cast<QWidget*>(window->GdxfCB)})
        EXPECT_TRUE(controls.contains(InWindow(control))) << control->objectName().toStdString();
    window->resize(100, 100);
    EXPECT_EQ(window->size(), QSize(300, 500));
}

TEST_F(MainWindowTest, EveryControlShowsWholeAboveTheBottomLineAtTheLimitsAndTheFirstSize) {
    Start();
    // Widgets that Qt creates inside a control may have no name; a failure then shows the parent's
    // name and the widget's class.
    const auto named = [](const QWidget* control) {
        return control->objectName().isEmpty()
                   ? control->parentWidget()->objectName().toStdString() + " > " +
                         control->metaObject()->className()
                   : control->objectName().toStdString();
    };
    // The first size, the four corners of the limits, the narrowest at the first height.
    for (const QSize& size : {QSize(527, 533), QSize(300, 500), QSize(600, 593), QSize(300, 593),
                              QSize(600, 500), QSize(300, 533)}) {
        window->resize(size);
        QApplication::processEvents();
        // The rest of the round measures against this size, so a window that did not take it ends
        // the test.
        ASSERT_EQ(window->size(), size);
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        const QRect bottomLine = InWindow(window->statusBar());
        const QRect link = InWindow(window->LMDSimpleLabel2);
        const QRect status = InWindow(window->StatusL);
        ASSERT_TRUE(window->rect().contains(bottomLine));
        // The last row of pixels is height minus 1, so the bottom line must end exactly at the
        // window's lower edge.
        EXPECT_EQ(bottomLine.bottom(), window->height() - 1);
        EXPECT_TRUE(bottomLine.contains(link));
        EXPECT_EQ(link.right(), window->width() - 1);
        // The status line takes the bottom line's whole width left of the link label.
        EXPECT_LE(status.left(), 4);
        EXPECT_LE(link.left() - status.right(), 8);

        // Whole means between the menu bar and the bottom line, inside the window's width
        // where `wide`, and inside its own parent, which cuts off whatever stands out of it.
        const int top = InWindow(window->MM).bottom() + 1;
        const auto showsWhole = [&](const QWidget* control, bool wide) {
            const QRect place = InWindow(control);
            EXPECT_GE(place.top(), top) << named(control);
            EXPECT_LT(place.bottom(), bottomLine.top())
                << named(control) << " from " << place.top() << " to " << place.bottom();
            EXPECT_FALSE(place.intersects(bottomLine)) << named(control);
            // The geometry is in the parent's coordinates, so this catches a control that its
            // group box clips although its place in the window looks right.
            const QRect inParent = control->geometry();
            EXPECT_TRUE(inParent.top() >= 0 &&
                        inParent.bottom() < control->parentWidget()->height())
                << named(control);
            if (wide) {
                EXPECT_TRUE(window->rect().contains(place)) << named(control);
                EXPECT_TRUE(control->parentWidget()->rect().contains(inParent)) << named(control);
            }
        };
        // The Import group and everything in it show whole at every width; the right column
        // beside it shows whole where the window is as wide as at first, and a narrower window
        // cuts it at its right edge.
        showsWhole(window->LGB, true);
        for (const QWidget* control : window->centralWidget()->findChildren<QWidget*>()) {
            // Asks whether the control would show within the window, so controls hidden on purpose
            // are left out. The search goes through all levels, and the Import group was checked
            // just before.
            if (!control->isVisibleTo(window.get()) || control == window->LGB) continue;
            // At 300 wide a control of the right column is checked for its vertical place alone;
            // at 527 and 600 its width must fit as well. Controls inside the Import group get the
            // full check at every size.
            showsWhole(control, window->LGB->isAncestorOf(control) || window->width() >= 527);
        }
    }
}

TEST_F(MainWindowTest, TheStatusLineKeepsThePeriodTotalInSightAtEveryWidth) {
    Start();
    const FormatSettings russian = FormatSettings::Russian();
    const QString path =
        QString::fromStdString(directory.path().string()) + "/copybook01.01.202622.09.2026.xls";
    const QString total = "итого за период: " + TotalText(4935, russian) + " руб.";
    // Both kinds of notebook message are tried: a saved file shown as a link, and an open notebook
    // shown by name. They capture the window by reference, so each call changes the line on the
    // spot.
    const std::function<void()> shows[] = {
        [&] {
            window->StatusL->showLink(SavedNotebookBefore(), "copybook01.01.202622.09.2026.xls",
                                      path, SavedNotebookAfter(4935, russian));
        },
        [&] {
            window->StatusL->showNamed(OpenNotebookBefore(), "Книга1",
                                       OpenNotebookAfter(4935, russian));
        },
    };
    for (const auto& show : shows) {
        show();
        const QString whole = window->StatusL->plainText();
        // The return to 527 matters: the line must be shortened from the whole text again, not
        // from what was left at 300.
        for (const int width : {527, 300, 527}) {
            window->resize(width, 533);
            QApplication::processEvents();
            SCOPED_TRACE(width);
            // What the label paints: its rich text as the user reads it.
            const QString painted =
                QTextDocumentFragment::fromHtml(window->StatusL->text()).toPlainText();
            // Converting the rich text back to plain text shows that the markup yields exactly the
            // text the label says it shows.
            EXPECT_EQ(painted, window->StatusL->shownText());
            // As wide as at first, the line keeps its beginning and the whole of its end; at
            // the narrowest, beside the link label, there is room for the total alone.
            if (width == 527) {
                EXPECT_TRUE(painted.startsWith("Тетрадь ")) << painted.toStdString();
                EXPECT_TRUE(painted.endsWith(total)) << painted.toStdString();
            } else {
                EXPECT_TRUE(painted.endsWith(TotalText(4935, russian) + " руб."))
                    << painted.toStdString();
            }
            // Measured in the label's own font, the painted text must fit its contents area,
            // otherwise its end, which holds the total, would be cut off.
            EXPECT_LE(QFontMetrics(window->StatusL->font()).horizontalAdvance(painted),
                      window->StatusL->contentsRect().width());
            // Shortening affects the display alone; the complete text is kept and offered as the
            // tool tip.
            EXPECT_EQ(window->StatusL->plainText(), whole);
            EXPECT_EQ(window->StatusL->toolTip(), whole);
        }
    }
    // Shortened, the file's name is still the link to the whole file.
    shows[0]();
    window->resize(527, 533);
    QApplication::processEvents();
    // Makes sure the text really is shortened at this width; without that the click would prove
    // nothing about a shortened name.
    EXPECT_NE(window->StatusL->shownText(), window->StatusL->plainText());
    // The point is optional and is dereferenced in the click below, so its absence must end the
    // test.
    ASSERT_TRUE(window->StatusL->linkPoint());
    QTest::mouseClick(window->StatusL, Qt::LeftButton, Qt::NoModifier,
                      *window->StatusL->linkPoint());
    EXPECT_EQ(lines,
              std::vector<std::string>{
                  "open: " + QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toStdString()});
}

TEST_F(MainWindowTest, EnterOnAFocusedButtonPressesItAndF1RunsHelp) {
    Start();
    // No button is a default one, so Enter in an edit has no button to fall back on, and just the
    // button that has the focus reacts.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault() || button->autoDefault())
            << button->objectName().toStdString();
    window->txtReviewB->setFocus();
    QTest::keyClick(window->txtReviewB, Qt::Key_Return);
    // No answer was prepared for the file dialog, so the interaction records the request, with its
    // file filter, as unanswered.
    EXPECT_EQ(lines, std::vector<std::string>{"unanswered: file Text files (*.txt)|*.TXT"});
    // The keypad's Enter has a key code of its own, apart from Return, and must work as well. The
    // generator button starts disabled, so its becoming enabled shows that the import handler ran.
    QTest::keyClick(window->expTXTdxfCB, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(window->GdxfCB->isEnabled());
    // Enter in an edit does nothing of the kind.
    lines.clear();
    QTest::keyClick(window->SE, Qt::Key_Return);
    EXPECT_TRUE(lines.empty());

    // Qt runs a window's shortcuts only while that window is active, so the test waits for the
    // activation before it sends F1.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window->SE, Qt::Key_F1);
    ASSERT_EQ(lines.size(), 1u);
    // N1Click: the help file vorad.hlp, looked for in folders that do not hold it.
    EXPECT_EQ(lines[0], "message: Не удаётся найти файл справки vorad.html (vorad.hlp).");
}

TEST_F(MainWindowTest, AGoodsFileDroppedOrNamedFillsThePathEditOfItsKind) {
    Start();
    struct Case {
        const char* name;
        QLineEdit* TRNF::*edit;  // nullptr: refused
    };
    // Upper and mixed case endings stand beside lower case ones because the kind is told without
    // regard to case. A name with another ending, or with none, is refused.
    const Case cases[] = {
        {"товары.txt", &TRNF::txtE},  {"Прайс.XLS", &TRNF::excelE},  {"прайс.xlsx", &TRNF::excelE},
        {"прайс.Ods", &TRNF::excelE}, {"прайс.csv", &TRNF::excelE},  {"goods.db", &TRNF::dbE},
        {"goods.DBF", &TRNF::dbE},    {"goods.mdb", &TRNF::dbE},     {"goods.accdb", &TRNF::dbE},
        {"goods.sqlite", &TRNF::dbE}, {"goods.sqlite3", &TRNF::dbE}, {"notes.pdf", nullptr},
        {"без расширения", nullptr},
    };
    QLineEdit* TRNF::*edits[] = {&TRNF::txtE, &TRNF::excelE, &TRNF::dbE};
    for (const bool commandLine : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (commandLine ? " on the command line" : " dropped"));
            // The files are empty: they have to exist, but their kind is judged by name and the
            // contents play no part.
            const QString path = QString::fromStdString(directory.write(c.name, "").string());
            // The edits keep their paths from case to case, so the values are taken anew each
            // time. For goods.db the third edit must then show the path, while the first two must
            // equal their earlier values.
            std::vector<QString> before;
            for (auto edit : edits)
                before.push_back((window.get()->*edit)->text());
            // A marker text: an accepted file leaves the status line alone, so the marker
            // survives, while a refusal replaces it.
            window->StatusL->showText("было");
            if (commandLine) {
                QCommandLineParser parser;
                DefineCommandLine(parser);
                // The first entry stands for the program's name, as in argv, so the path is the
                // first real argument.
                ASSERT_TRUE(parser.parse({"tetrad", path}));
                window->OfferGoodsFile(*GoodsFileArgument(parser));
            } else {
                QMimeData data;
                data.setUrls({QUrl::fromLocalFile(path)});
                // On the window, or on an edit, which leaves the drop to the window.
                QWidget* target = &c - cases < 4 ? static_cast<QWidget*>(window->SE) : window.get();
                QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                      Qt::NoModifier);
                QCoreApplication::sendEvent(target, &enter);
                // Even a file that will be refused is accepted while it is dragged in; the refusal
                // and its message come with the drop.
                ASSERT_TRUE(enter.isAccepted());
                QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                Qt::NoModifier);
                QCoreApplication::sendEvent(target, &drop);
                // An edit handling the drop itself would have inserted the path into its own text.
                EXPECT_EQ(window->SE->text(), "20000");
            }
            for (int i = 0; i < 3; ++i) {
                const QString shown = (window.get()->*edits[i])->text();
                EXPECT_EQ(shown, edits[i] == c.edit ? path : before[i]) << i;
            }
            EXPECT_EQ(window->StatusL->plainText(),
                      c.edit ? QString("было")
                             : "Файл «" + QString(c.name) +
                                   "» не подходит: нужен список товаров (.txt, .xls, .xlsx, "
                                   ".ods, .csv, .db, .dbf, .mdb, .sqlite).");
        }
    }
    // A file that does not exist is refused whatever its name.
    window->OfferGoodsFile(QString::fromStdString(directory.file("нет.txt").string()));
    EXPECT_EQ(window->StatusL->plainText(),
              "Файл «нет.txt» не подходит: нужен список товаров (.txt, .xls, .xlsx, .ods, .csv, "
              ".db, .dbf, .mdb, .sqlite).");
    QCommandLineParser parser;
    DefineCommandLine(parser);
    ASSERT_TRUE(parser.parse({"tetrad"}));
    EXPECT_EQ(GoodsFileArgument(parser), std::nullopt);
}

TEST_F(MainWindowTest, TheMenuCommandsStandDirectlyInTheMenuBar) {
    TRNF form(nullptr);
    // The commands are plain actions without a submenu, so choosing one in the bar runs it at
    // once.
    const QList<QAction*> actions = form.MM->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0], form.N1);
    EXPECT_EQ(actions[1], form.N2);
    EXPECT_EQ(form.N1->text(), "Помощь");
    EXPECT_EQ(form.N2->text(), "Выход");
    EXPECT_EQ(form.N1->menu(), nullptr);
    EXPECT_EQ(form.N2->menu(), nullptr);
    EXPECT_EQ(form.menuBar(), form.MM);
}

TEST_F(MainWindowTest, FormCreateKeepsTheWorkingDirectory) {
    struct Case {
        std::string directory;
        bool existsAfter;
        bool message;
    };
    // A regular file cannot have a folder below it, so creating `sub` under it must fail.
    const std::filesystem::path file = directory.write("file", "not a directory");
    // The four cases are a folder that exists, one that FormCreate has to create, one below a
    // regular file and one whose parent is missing. The last shows that a single level is created:
    // `sub` is not made when `missing` is absent.
    const std::vector<Case> cases = {
        {directory.path().string(), true, false},
        {directory.file("new").string(), true, false},
        {(file / "sub").string(), false, true},
        {(directory.path() / "missing" / "sub").string(), false, true},
    };
    for (const Case& c : cases) {
        lines.clear();
        // Must come before FormCreate, which takes the working directory from here.
        SetCurrentDirectoryForTesting(c.directory);
        TRNF form(nullptr);
        form.FormCreate();
        // The path is kept even when the folder could not be created; the user gets the message,
        // and WorkDir still names that folder.
        EXPECT_EQ(form.WorkDir, c.directory);
        EXPECT_EQ(std::filesystem::is_directory(c.directory), c.existsAfter) << c.directory;
        if (c.message) {
            EXPECT_EQ(lines, std::vector<std::string>{"message: Невозможно открыть директорию " +
                                                      c.directory});
        } else {
            EXPECT_TRUE(lines.empty()) << c.directory;
        }
    }
}

TEST_F(MainWindowTest, ProgramStartStoresTheWindowInRNFAndRunsFormCreate) {
    // The folder does not exist yet, so its presence afterwards proves that FormCreate ran during
    // the start.
    SetCurrentDirectoryForTesting(directory.file("made-at-start").string());
    Start();
    EXPECT_EQ(RNF, window.get());
    EXPECT_EQ(window->WorkDir, directory.file("made-at-start").string());
    EXPECT_TRUE(std::filesystem::is_directory(directory.file("made-at-start")));
    EXPECT_TRUE(window->isVisible());
    // Destroying the window must also clear the global pointer, so that nothing reaches the window
    // through it afterwards.
    window.reset();
    EXPECT_EQ(RNF, nullptr);
}

TEST_F(MainWindowTest, TheDefaultPeriodRunsFromTheFirstOfJanuaryToTheTwentySecondOfSeptember) {
    struct Case {
        int year, month, day;
        const char* first;
        const char* last;
        int days;
    };
    // Ordinary and leap years, with today before, after and at the very start of the period: only
    // the year of today matters. 2100 is divisible by 4 but is no leap year, so it has 265 days
    // like 2023.
    const std::vector<Case> cases = {
        {2023, 5, 10, "01.01.2023", "22.09.2023", 265},
        {2024, 12, 31, "01.01.2024", "22.09.2024", 266},
        {2024, 1, 1, "01.01.2024", "22.09.2024", 266},
        {2100, 7, 1, "01.01.2100", "22.09.2100", 265},
    };
    for (const Case& c : cases) {
        SetToday(c.year, c.month, c.day);
        Start();
        EXPECT_EQ(window->BegDate, EncodeDate(c.year, 1, 1));
        EXPECT_EQ(window->EndDate, EncodeDate(c.year, 9, 22) + LastMillisecond);
        EXPECT_EQ(window->FDL->text(), c.first);
        EXPECT_EQ(window->LDL->text(), c.last);
        // The end carries the time of day, so it is truncated before the subtraction, and 1 is
        // added because both end days count. For 2023 the first eight months have 243 days, and 22
        // more make 265.
        EXPECT_EQ(std::trunc(window->EndDate) - window->BegDate + 1, c.days) << c.year;
    }
}

TEST_F(MainWindowTest, TheActivateHandlerRunsOnce) {
    SetToday(2024, 3, 15);
    // StartProgram is called without the fixture's Start, which would process events and so run
    // the handler before the test can send its own activation.
    window = StartProgram();
    // The window manager activates the window before the event loop's first turn ...
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activation);
    EXPECT_EQ(window->BegDate, EncodeDate(2024, 1, 1));
    // A marker that the handler would overwrite with 1 January if it ran again.
    window->BegDate = 7.0;
    // ... and that first turn, coming back from a dialog or another application, or being shown
    // again run no second time.
    QApplication::processEvents();
    QApplication::sendEvent(window.get(), &activation);
    window->hide();
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->BegDate, 7.0);
    EXPECT_EQ(window->FDL->text(), "01.01.2024");
}

TEST_F(MainWindowTest, WithoutAnActivationTheFirstTurnOfTheEventLoopSetsThePeriod) {
    SetToday(2024, 3, 15);
    window = StartProgram();
    // Still the designed text: starting the program does not set the period by itself.
    EXPECT_EQ(window->FDL->text(), "дата");
    QApplication::processEvents();
    EXPECT_EQ(window->FDL->text(), "01.01.2024");
}

TEST_F(MainWindowTest, SetPeriodEnablesTheGeneratorAndImportsAndShowsTheDialogsPeriod) {
    SetToday(2024, 2, 10);
    Start();
    // The generator button is disabled from the start, but the Import group is not, so it is
    // disabled here to show that setting the period enables it again.
    window->LGB->setEnabled(false);
    WithPeriodDialog([&] { QTest::mouseClick(window->SPdxfCB, Qt::LeftButton); },
                     [&](TSPF& dialog) {
                         // Checked while the dialog is open: the controls are enabled before the
                         // dialog comes up, not as a result of applying it.
                         EXPECT_TRUE(window->GdxfCB->isEnabled());
                         EXPECT_TRUE(window->LGB->isEnabled());
                         // Applied without a change, the dialog gives the month of today: 10
                         // February 2024 leads to 1 to 29 February, as 2024 is a leap year.
                         QTest::mouseClick(dialog.ApplayB, Qt::LeftButton);
                     });
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The dialog would still be found as a child of the window if it had merely been hidden.
    EXPECT_EQ(window->findChild<TSPF*>(), nullptr) << "the dialog is destroyed when it closes";
    EXPECT_TRUE(window->GdxfCB->isEnabled());
    EXPECT_TRUE(window->LGB->isEnabled());
    EXPECT_EQ(window->BegDate, EncodeDate(2024, 2, 1));
    EXPECT_EQ(window->EndDate, EncodeDate(2024, 2, 29) + LastMillisecond);
    EXPECT_EQ(window->FDL->text(), "01.02.2024");
    EXPECT_EQ(window->LDL->text(), "29.02.2024");
}

TEST_F(MainWindowTest, SetPeriodShowsThePeriodAsTheDialogLeftIt) {
    SetToday(2024, 2, 10);
    Start();
    // Labels that lag behind the period show it again once the dialog is closed.
    window->BegDate = EncodeDate(2023, 6, 1);
    WithPeriodDialog([&] { window->SPBClick(); },
                     [](TSPF& dialog) { QTest::mouseClick(dialog.CancelB, Qt::LeftButton); });
    EXPECT_TRUE(window->GdxfCB->isEnabled());
    EXPECT_EQ(window->FDL->text(), "01.06.2023");
    EXPECT_EQ(window->LDL->text(), "22.09.2024");
}

TEST_F(MainWindowTest, ExitClosesTheWindow) {
    Start();
    window->N2->trigger();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, TheLinkLabelOpensItsMailtoLinkAndDisablesItselfWhenThatFails) {
    Start();
    QTest::mouseClick(window->LMDSimpleLabel2, Qt::LeftButton);
    EXPECT_TRUE(window->LMDSimpleLabel2->isEnabled());
    // From here on opening a link fails, though the attempt is still recorded. Three clicks thus
    // give two lines: one success, one failure, and none for the third click, which meets a
    // disabled label.
    interaction.SetUrlsOpen(false);
    QTest::mouseClick(window->LMDSimpleLabel2, Qt::LeftButton);
    EXPECT_FALSE(window->LMDSimpleLabel2->isEnabled());
    // It looks disabled: grey, not underlined.
    EXPECT_NE(window->LMDSimpleLabel2->palette().color(QPalette::Disabled, QPalette::WindowText),
              QColor(Qt::black));
    EXPECT_FALSE(window->LMDSimpleLabel2->font().underline());
    QTest::mouseClick(window->LMDSimpleLabel2, Qt::LeftButton);
    EXPECT_EQ(lines, (std::vector<std::string>{"open: mailto:tetrad@example.com",
                                               "open: mailto:tetrad@example.com"}));
}

}  // namespace

namespace {

// Pixels of the menu bar's picture that differ inside a command's place.
int ChangedPixels(const QImage& before, const QImage& after, const QRect& area) {
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    }
    return changed;
}

TEST_F(MainWindowTest, TheMenuBarHighlightsTheCommandUnderThePointerOrTheKeyboard) {
    Start();
    QMenuBar& bar = *window->MM;
    const QRect help = bar.actionGeometry(window->N1);
    // Taken before any pointer or keyboard event: this unhighlighted picture is what every later
    // one is compared with.
    const QImage before = bar.grab().toImage();
    // The pointer moving onto the command, as the window system reports it.
    QMouseEvent move(QEvent::MouseMove, QPointF(help.center()),
                     QPointF(bar.mapToGlobal(help.center())), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &move);
    const QImage hovered = bar.grab().toImage();
    // A filled highlight changes well over a third of the place, even if some pixels of the text
    // keep their colour; a thin outline would not reach that.
    EXPECT_GT(ChangedPixels(before, hovered, help), help.width() * help.height() / 3);

    // Alt gives the menu bar the keyboard; Right moves to «Выход».
    QMouseEvent away(QEvent::MouseMove, QPointF(-5, -5), QPointF(bar.mapToGlobal(QPoint(-5, -5))),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The pointer has to leave the bar first, or its highlight would remain and the check of the
    // keyboard's highlight would pass without it.
    QCoreApplication::sendEvent(&bar, &away);
    // The window must be active before Alt can hand the keyboard to its menu bar.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window->SE, Qt::Key_Alt);
    const QImage focused = bar.grab().toImage();
    EXPECT_GT(ChangedPixels(before, focused, help), help.width() * help.height() / 3);
    QTest::keyClick(&bar, Qt::Key_Right);
    const QRect exit = bar.actionGeometry(window->N2);
    const QImage moved = bar.grab().toImage();
    // Zero means that the first command is drawn exactly as at the start: the highlight has moved,
    // not spread to both.
    EXPECT_EQ(ChangedPixels(before, moved, help), 0);
    EXPECT_GT(ChangedPixels(before, moved, exit), exit.width() * exit.height() / 3);
    // Escape gives up the menu bar's keyboard focus and must not run the exit command that is
    // highlighted at that moment.
    QTest::keyClick(&bar, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
