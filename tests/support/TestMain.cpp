#include <gtest/gtest.h>

#include "platform/ProcessLocale.h"

// Every test program runs with an application object: a QApplication, offscreen unless a display
// is asked for, where the code under test has windows; a QCoreApplication where it has none, so
// that a test of core code links no widgets either.
#ifdef TETRAD_TEST_WIDGETS
#include <QApplication>
#include <QFont>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    UseCNumbers();
#ifdef TETRAD_TEST_WIDGETS
    // Measures in the tests are in one font, whatever the machine's fontconfig makes its
    // default; the tests of the desktops' fonts name theirs.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
