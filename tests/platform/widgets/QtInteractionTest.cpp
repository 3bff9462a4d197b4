/*
 * Drives the real Qt dialogs behind QtInteraction. A call that shows a dialog blocks until it
 * closes, so a test first arms a WhenShown action that inspects the dialog and closes it, then
 * makes the call, and last reads the flag that tells whether the action ran. Parts of the file
 * dialog are found by the object names Qt gives them. The help window does not block: it is looked
 * up among the top-level windows after the call.
 */
#include "platform/widgets/QtInteraction.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include "tests/support/TempDir.h"
#include "tests/support/WhenShown.h"

namespace {

QString Path(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The names a file dialog lists in its current folder, once its file model has read them.
QSet<QString> ListedNames(QFileDialog& dialog, const QString& expected) {
    auto* view = dialog.findChild<QListView*>("listView");
    QSet<QString> names;
    // The file model reads the folder in the background, so the list is polled: at most 500 waits
    // of 10 ms, about five seconds, ending early once the expected name appears. On a timeout the
    // names last seen are returned, and the caller's comparison fails instead of hanging.
    for (int tries = 0; tries < 500 && !names.contains(expected); ++tries) {
        QTest::qWait(10);
        names.clear();
        // Taken anew in each round, because a QModelIndex must not be kept while its model
        // changes.
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
            names.insert(view->model()->index(row, 0, root).data().toString());
        }
    }
    return names;
}

// Hidden windows are passed over, so one that is closed but not yet deleted does not count. A null
// result means none is showing, which the help test uses to check that the window has closed.
QWidget* VisibleTopLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible()) return widget;
    }
    return nullptr;
}

// Needs a dialog built from Qt's own widgets; a native one has no child of this name to refer to.
QLineEdit& FileNameEdit(QFileDialog& dialog) {
    return *dialog.findChild<QLineEdit*>("fileNameEdit");
}

// Types a file name into the dialog's name box, as a user would.
void TypeFileName(QFileDialog& dialog, const QString& name) {
    QLineEdit& edit = FileNameEdit(dialog);
    // Typed keys are inserted at the cursor, so a name that is already there, such as "old.xls",
    // is removed first.
    edit.clear();
    QTest::keyClicks(&edit, name);
}

QStringList ComboItems(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

}  // namespace

// The test program is named tetrad.interaction_tests: the title is cut at the first full stop.
TEST(ApplicationTitle, IsTheExecutableNameCutAtItsFirstFullStop) {
    EXPECT_EQ(ApplicationTitle().toStdString(), "tetrad");
}

TEST(QtInteraction, MessageAndErrorReportArePlainBoxesWithTheTitle) {
    struct Case {
        // A pointer to the member function, so that one loop checks both calls and only the icon
        // differs.
        void (QtInteraction::*show)(const QString&);
        QMessageBox::Icon icon;
    };
    const Case cases[] = {{&QtInteraction::ShowMessage, QMessageBox::NoIcon},
                          {&QtInteraction::ShowError, QMessageBox::Critical}};
    // The angle brackets would pass for a tag in rich text and vanish from the path; the plain
    // text format checked below keeps them visible.
    const QString text = "Невозможно открыть директорию /нет/<такой>";
    for (const Case& c : cases) {
        QtInteraction interaction;
        auto acted = WhenShown<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.icon(), c.icon);
            EXPECT_EQ(box.windowTitle().toStdString(), "tetrad");
            EXPECT_EQ(box.text(), text);
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            EXPECT_EQ(box.buttons().size(), 1);
            EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
            box.button(QMessageBox::Ok)->click();
        });
        (interaction.*c.show)(text);
        EXPECT_TRUE(*acted);
    }
}

TEST(QtInteraction, AskAnswersWithTheButtonPressed) {
    struct Case {
        const char* button;  // the caption clicked, or nullptr for Escape
        Answer answer;
    };
    const Case cases[] = {{"Да", Answer::Yes},
                          {"Нет", Answer::No},
                          {"Отмена", Answer::Cancel},
                          {nullptr, Answer::Cancel}};
    for (const Case& c : cases) {
        QtInteraction interaction;
        auto acted = WhenShown<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.icon(), QMessageBox::Question);
            EXPECT_EQ(box.windowTitle().toStdString(), "tetrad");
            EXPECT_EQ(box.buttons().size(), 3);
            // Escape is sent to the box itself and must count as the cancel button. The return
            // keeps the null caption away from the comparison below.
            if (!c.button) {
                QTest::keyClick(&box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* button : box.buttons()) {
                if (button->text() == c.button) button->click();
            }
        });
        EXPECT_EQ(interaction.Ask("Сохранить?"), c.answer);
        EXPECT_TRUE(*acted);
    }
}

TEST(QtInteraction, AQuestionStandsOverItsWindowWithItsOwnButtons) {
    // Inside the offscreen screen of 800 × 600, away from its centre.
    QWidget window;
    // The window's centre is near (540, 390), the screen's near (400, 300) and the active window's
    // near (100, 75). The nearer of the other two is about 230 away in Manhattan distance, so a
    // box within 40 of this window can only have been placed over it.
    window.setGeometry(290, 190, 500, 400);
    window.show();
    // The window the user works in is another one.
    QWidget active;
    active.setGeometry(0, 0, 200, 150);
    active.show();
    QApplication::setActiveWindow(&active);
    QtInteraction interaction;
    auto acted = WhenShown<QMessageBox>([&](QMessageBox& box) {
        EXPECT_EQ(box.parentWidget(), &window);
        EXPECT_LE((box.geometry().center() - window.geometry().center()).manhattanLength(), 40);
        EXPECT_EQ(box.text(), "Сохранить изменения в книге «Книга2»?");
        QStringList captions;
        for (QAbstractButton* button : box.buttons())
            captions << button->text();
        // The order of the buttons is not under test, so the captions are compared sorted.
        captions.sort();
        EXPECT_EQ(captions, (QStringList{"Не сохранять", "Отмена", "Сохранить"}));
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == "Не сохранять") button->click();
        }
    });
    // The second caption stands for No whatever its wording, so the result depends on the button's
    // part in the question and not on its text.
    EXPECT_EQ(interaction.Ask({"Сохранить изменения в книге «Книга2»?", "Сохранить", "Не сохранять",
                               "Отмена", &window}),
              Answer::No);
    EXPECT_TRUE(*acted);
}

TEST(QtInteraction, ChooseGivesTheIndexPickedOrNothing) {
    QtInteraction interaction;
    const QStringList tables{"goods", "prices", "stock"};
    auto acted = WhenShown<QDialog>([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Выберите таблицу");
        auto* list = dialog.findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 3);
        // The first row is selected at the start, so accepting at once would give 0. Moving to row
        // 2 shows that the result follows the selection.
        EXPECT_EQ(list->currentRow(), 0);
        list->setCurrentRow(2);
        dialog.accept();
    });
    EXPECT_EQ(interaction.Choose("Выберите таблицу", tables), 2);
    EXPECT_TRUE(*acted);

    // Armed again, since the second Choose opens a new dialog; the flag now belongs to this
    // action.
    acted = WhenShown<QDialog>([](QDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(interaction.Choose("Выберите таблицу", tables), std::nullopt);
    EXPECT_TRUE(*acted);
}

TEST(QtNameFilters, TurnsDescriptionMaskPairsIntoQtFilters) {
    struct Case {
        QString filter;
        QStringList expected;
    };
    // The text is split at '|' and read in pairs: four parts give two filters, and the semicolons
    // between masks become spaces. A last description without a mask is dropped, and an empty text
    // gives no filters.
    const Case cases[] = {
        {"Текстовые файлы|*.txt", {"Текстовые файлы (*.txt)"}},
        {"Таблицы|*.db;*.mdb|Все файлы|*.*", {"Таблицы (*.db *.mdb)", "Все файлы (*.*)"}},
        {"Excel|*.xls|Без маски", {"Excel (*.xls)"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtNameFilters(c.filter), c.expected) << c.filter.toStdString();
}

TEST(QtInteraction, OpenFileShowsTheFiltersAndMatchesMasksWithoutCase) {
    TempDir dir;
    dir.write("goods.txt", "хлеб|12,5\n");
    dir.write("PRICES.Txt", "");
    dir.write("other.csv", "");
    QtInteraction interaction;
    auto acted = WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.nameFilters(),
                  QStringList({"Текстовые файлы (*.TXT)", "Все файлы (*.*)"}));
        auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        // The list of types shows the descriptions alone, while nameFilters keeps the masks.
        EXPECT_EQ(ComboItems(*types), QStringList({"Текстовые файлы", "Все файлы"}));
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.directory().absolutePath(), Path(dir.path()));
        // The mask is *.TXT, yet both "goods.txt" and "PRICES.Txt" must be listed; "other.csv"
        // must not.
        EXPECT_EQ(ListedNames(dialog, "goods.txt"), QSet<QString>({"goods.txt", "PRICES.Txt"}));
        TypeFileName(dialog, "goods.txt");
        // QFileDialog makes accept protected, while it is public in QDialog. The call is virtual,
        // so the file dialog's own version still runs.
        static_cast<QDialog&>(dialog).accept();
    });
    // The initial file is a mask inside the temporary folder, and its folder part is where the
    // dialog must open.
    const auto chosen =
        interaction.OpenFile({"Текстовые файлы|*.TXT|Все файлы|*.*",
                              ofFileMustExist | ofHideReadOnly, Path(dir.file("*.txt"))});
    EXPECT_TRUE(*acted);
    EXPECT_EQ(chosen, Path(dir.file("goods.txt")));
}

TEST(QtInteraction, OpenFileStartsAtTheFileChosenLastAndCanBeCancelled) {
    TempDir dir;
    dir.write("goods.txt", "");
    QtInteraction interaction;
    auto acted = WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        // Without ofFileMustExist a name that does not exist may be chosen too, unlike in the test
        // above, where the mode is ExistingFile.
        EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
        EXPECT_EQ(dialog.directory().absolutePath(), Path(dir.path()));
        EXPECT_EQ(FileNameEdit(dialog).text().toStdString(), "goods.txt");
        dialog.reject();
    });
    EXPECT_EQ(interaction.OpenFile({"Все файлы|*.*", 0, Path(dir.file("goods.txt"))}),
              std::nullopt);
    EXPECT_TRUE(*acted);
}

TEST(QtInteraction, SaveFileAsksForANameAndAFileTypeInTheInitialFolder) {
    TempDir dir;
    dir.write("old.xls", "");
    dir.write("notes.txt", "");
    QtInteraction interaction;
    auto acted = WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.windowTitle(), "Экспорт в PDF");
        EXPECT_EQ(dialog.nameFilters(),
                  QStringList({"Книга Excel (*.xls)", "Таблица OpenDocument (*.ods)"}));
        EXPECT_EQ(dialog.directory().absolutePath(), Path(dir.path()));
        EXPECT_EQ(FileNameEdit(dialog).text().toStdString(), "old.xls");
        // The first file type is in force when the dialog opens, so "notes.txt" is left out.
        EXPECT_EQ(ListedNames(dialog, "old.xls"), QSet<QString>({"old.xls"}));
        // The user picks the second file type from the dialog's list of types.
        auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        ASSERT_TRUE(types);
        // Types are counted from zero, so the second one comes back as 1 in the SaveChoice.
        types->setCurrentIndex(1);
        TypeFileName(dialog, "notebook.ods");
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(interaction.SaveFile("Книга Excel|*.xls|Таблица OpenDocument|*.ods",
                                   Path(dir.file("old.xls")), "Экспорт в PDF"),
              (SaveChoice{Path(dir.file("notebook.ods")), 1}));
    EXPECT_TRUE(*acted);
}

// Receives the URLs that the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // Qt calls this by its name, given as "open" to setUrlHandler, so it must stay a slot that
    // takes a QUrl.
    void open(const QUrl& url) { urls << url; }
};

TEST(QtInteraction, OpenUrlGoesThroughTheDesktop) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("mailto", &catcher, "open");
    EXPECT_TRUE(QtInteraction().OpenUrl("mailto:tetrad@example.org"));
    // The handler holds for the whole process, so it is removed before the assertion that may
    // leave the test early.
    QDesktopServices::unsetUrlHandler("mailto");
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], QUrl("mailto:tetrad@example.org"));
}

TEST(QtInteraction, HelpWindowOpensTheDocumentAtTheContextsAnchor) {
    TempDir dir;
    std::string html = "<html><head><title>Справка</title></head><body><p>Начало</p>";
    // The lines before the anchor push it below the first screenful, so the window has to scroll
    // to reach it; those after it leave room to scroll.
    for (int i = 0; i < 200; ++i)
        html += "<p>строка " + std::to_string(i) + "</p>";
    html += "<p><a name=\"" + HelpAnchor(1).toStdString() + "\"></a>Раздел 1</p>";
    for (int i = 0; i < 50; ++i)
        html += "<p>ещё</p>";
    html += "</body></html>";
    const QString path = Path(dir.write("vorad.html", html));

    QtInteraction interaction;
    // The first round leaves the window open and scrolled back to the top, so in the second
    // ShowHelp has to bring the anchor into view again.
    for (int time = 0; time < 2; ++time) {
        interaction.ShowHelp(path, 1);
        auto* window = qobject_cast<QTextBrowser*>(VisibleTopLevel("HelpWindow"));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->source(), QUrl::fromLocalFile(path).resolved(QUrl("#context1")));
        EXPECT_EQ(window->windowTitle().toStdString(), "Справка");
        EXPECT_TRUE(window->toPlainText().contains("Раздел 1"));
        // Lets the event loop lay out and scroll the document before the scroll bar is read.
        QTest::qWait(20);
        EXPECT_GT(window->verticalScrollBar()->value(), 0) << "scrolled to the anchor";
        window->verticalScrollBar()->setValue(0);
        if (time == 1) {
            // Escape closes it.
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            QTest::keyClick(window, Qt::Key_Escape);
            // Runs deletions that were put off with deleteLater, which would otherwise wait for
            // the event loop, before the window is looked up.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(VisibleTopLevel("HelpWindow"), nullptr);
        }
    }
}

TEST(QtInteraction, HelpWithoutItsDocumentSaysWhichFileIsMissing) {
    TempDir dir;
    // Only the path is formed and no file is written, so ShowHelp has to answer with a box naming
    // the whole path.
    const QString path = Path(dir.file("vorad.html"));
    auto acted = WhenShown<QMessageBox>([&](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle().toStdString(), "tetrad");
        EXPECT_TRUE(box.text().contains(path)) << box.text().toStdString();
        box.button(QMessageBox::Ok)->click();
    });
    QtInteraction().ShowHelp(path, 1);
    EXPECT_TRUE(*acted);
}

#include "QtInteractionTest.moc"
