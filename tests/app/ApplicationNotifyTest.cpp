/*
 * Checks that an exception leaving an event handler becomes one reported line while the program
 * goes on, and that Qt's own texts come out in Russian. The fixture collects reported messages in
 * a list, and a test object throws on a user event as told, so each delivery can be matched with
 * its line. The application object must exist before any test runs, since it is what catches the
 * exceptions; hence this program's own main.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>
#include <QTranslator>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/TetradApplication.h"
#include "platform/Exception.h"
#include "platform/ScriptedInteraction.h"
#include "tests/support/SeamGuards.h"

namespace {

// An object whose event handler fails on the events it is sent, and counts the others.
class FailingObject : public QObject {
public:
    // Ours throws the program's own exception type, whose text reaches the report with a full stop
    // added; Foreign throws a standard one, whose text is left out of the report.
    enum Failure { Ours, Foreign, None };
    Failure failure = Ours;
    int handled = 0;

    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        if (failure == Ours) throw EConvertError("'1.5' is not a valid floating point value");
        if (failure == Foreign) throw std::runtime_error("not one of ours");
        ++handled;
        return true;
    }
};

class ApplicationNotifyTest : public ::testing::Test {
protected:
    std::vector<std::string> lines;
    ScriptedInteraction interaction{[this](const std::string& line) { lines.push_back(line); }};
    // Declared last, so it is destroyed first, while the interaction it points to still exists.
    InteractionGuard installed{&interaction};
};

TEST_F(ApplicationNotifyTest, AnErrorLeavingAHandlerIsReportedAndTheProgramGoesOn) {
    FailingObject object;
    QEvent sent(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &sent));
    object.failure = FailingObject::Foreign;
    // A posted event belongs to Qt's queue, which deletes it, so it comes from the heap; the sent
    // one above stays on the stack.
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    object.failure = FailingObject::None;
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(object.handled, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"error: '1.5' is not a valid floating point value.",
                                               "error: "}));
}

// Qt's own texts are Russian under the C locale this program runs in.
TEST(TetradApplication, SpeaksRussianInQtsOwnTexts) {
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "Отмена");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), "Сохранить");
    QTranslator translator;
    ASSERT_TRUE(LoadQtRussianTexts(translator));
    EXPECT_EQ(translator.translate("QFileDialog", "Look in:"), "Перейти к:");
}

}  // namespace

// This program runs under the application object itself, whose notify is under test.
int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is constructed, so this must come
    // first; a value already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TetradApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
