/*
 * Checks the wording, the fitting and the link of the status line. The first test compares
 * finished texts, the second cuts a three-part text to given pixel widths, and the third clicks
 * the link in a shown widget. The three parts are the text before the file name, the name itself
 * and the text after it. The click test installs a scripted interaction before it clicks, so that
 * opening a file is recorded as a line of text it can compare.
 */
#include "app/StatusLine.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <string>
#include <vector>

#include "app/StatusTexts.h"
#include "platform/ScriptedInteraction.h"
#include "tests/support/SeamGuards.h"

namespace {

TEST(StatusTexts, TheTotalHasTwoDecimalsTheLocalesSeparatorAndNoThousandsSeparators) {
    struct Case {
        double total;
        char separator;
        const char* shown;
    };
    // 0.005 has to round up to 0.01, and 19999.999 has to carry through all its digits to
    // 20000.00. 1234567.891 loses its third decimal while its seven whole digits stay ungrouped.
    const Case cases[] = {
        {4935, ',', "4935,00"}, {1234567.891, ',', "1234567,89"},
        {0.005, '.', "0.01"},   {19999.999, '.', "20000.00"},
        {0, ',', "0,00"},
    };
    for (const Case& c : cases) {
        FormatSettings settings;
        settings.DecimalSeparator = c.separator;
        EXPECT_EQ(TotalText(c.total, settings).toStdString(), c.shown) << c.total;
    }
    FormatSettings russian = FormatSettings::Russian();
    EXPECT_EQ(OpenNotebookBefore() + "Книга3" + OpenNotebookAfter(10.5, russian),
              "Тетрадь открыта в окне «Книга3», не сохранена · итого за период: 10,50 руб.");
    EXPECT_EQ(ImportedStatus(10000, "прайс.xls"), "Загружено товаров: 10000 из «прайс.xls».");
}

TEST(StatusFit, TheNameGivesWayFirstThenTheBeginningAndTheTotalLast) {
    // Widths are measured in the application's font at run time, so the cases below sit on exact
    // pixel boundaries whichever font is in use.
    const QFontMetrics metrics(QApplication::font());
    const StatusParts parts{"Тетрадь сохранена: ", "copybook01.01.202622.09.2026.xls",
                            " · итого за период: 4935,00 руб."};
    const int whole = metrics.horizontalAdvance(parts.whole());
    const int around = metrics.horizontalAdvance(parts.before + parts.after);
    const int after = metrics.horizontalAdvance(parts.after);
    const QString ellipsis(QChar(0x2026));
    enum class Fit { Unchanged, NameShortened, BeginningCut, OnlyTheEnd };
    struct Case {
        int width;
        Fit fit;
    };
    // The widths pin the boundaries between the kinds of cut. The whole width itself still fits
    // unchanged, and one pixel less shortens the name. With room for an ellipsis beside the other
    // parts, the name may shrink to that alone. One pixel under `around` the name goes and the
    // beginning is cut, and one pixel under `after` the end part loses characters too.
    const Case cases[] = {
        {whole + 40, Fit::Unchanged},
        {whole, Fit::Unchanged},
        {whole - 1, Fit::NameShortened},
        {around + metrics.horizontalAdvance("copy…xls"), Fit::NameShortened},
        {around + metrics.horizontalAdvance(ellipsis), Fit::NameShortened},
        {around - 1, Fit::BeginningCut},
        {after + metrics.horizontalAdvance("Тет…"), Fit::BeginningCut},
        {after - 1, Fit::OnlyTheEnd},
        {metrics.horizontalAdvance("…од: 4935,00 руб."), Fit::OnlyTheEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const StatusParts fitted = FitStatus(parts, metrics, c.width);
        const std::string shown = fitted.whole().toStdString();
        // Holds for all four kinds of cut: the result may fill the width exactly but not pass it.
        EXPECT_LE(metrics.horizontalAdvance(fitted.whole()), c.width) << shown;
        switch (c.fit) {
            case Fit::Unchanged:
                EXPECT_EQ(fitted.whole(), parts.whole());
                break;
            case Fit::NameShortened:
                EXPECT_EQ(fitted.before, parts.before);
                EXPECT_EQ(fitted.after, parts.after);
                EXPECT_TRUE(fitted.name.contains(ellipsis)) << shown;
                EXPECT_LT(fitted.name.size(), parts.name.size());
                // Splitting at the ellipsis turns "copy…xls" into "copy" and "xls". They must be a
                // real start and a real end of the name, so that the cut takes characters from the
                // middle.
                EXPECT_TRUE(parts.name.startsWith(fitted.name.section(ellipsis, 0, 0))) << shown;
                EXPECT_TRUE(parts.name.endsWith(fitted.name.section(ellipsis, 1))) << shown;
                break;
            case Fit::BeginningCut:
                EXPECT_EQ(fitted.after, parts.after);
                EXPECT_TRUE(fitted.name.isEmpty()) << shown;
                EXPECT_TRUE((fitted.before + fitted.name).endsWith(ellipsis)) << shown;
                // chopped(1) takes off the ellipsis, which is a single QChar. What is left must be
                // an unaltered start of the full line.
                EXPECT_TRUE(parts.whole().startsWith((fitted.before + fitted.name).chopped(1)))
                    << shown;
                break;
            case Fit::OnlyTheEnd:
                EXPECT_TRUE(fitted.whole().startsWith(ellipsis)) << shown;
                // The cut may eat the label from the left, but the amount has to stay whole even
                // at the narrowest width.
                EXPECT_TRUE(fitted.whole().endsWith("4935,00 руб.")) << shown;
                EXPECT_TRUE(parts.whole().endsWith(fitted.whole().mid(1))) << shown;
                break;
        }
    }
}

TEST(StatusLine, ItsLinkOpensTheFileOrSaysWhyNot) {
    // The callback holds `lines` by reference and the guard holds the address of `interaction`, so
    // this order of declaration lets each outlive its user.
    std::vector<std::string> lines;
    ScriptedInteraction interaction([&](const std::string& line) { lines.push_back(line); });
    InteractionGuard installed(&interaction);
    StatusLine status;
    status.resize(500, 24);
    status.show();
    EXPECT_FALSE(status.linkPoint());
    // The angle brackets in the name must appear as plain characters and not be taken for markup.
    status.showLink("Тетрадь сохранена: ", "copybook <1>.xls", "/tmp/папка/copybook <1>.xls",
                    " · итого");
    EXPECT_EQ(status.plainText(), "Тетрадь сохранена: copybook <1>.xls · итого");
    EXPECT_EQ(status.toolTip(), status.plainText());
    ASSERT_TRUE(status.linkPoint());
    QTest::mouseClick(&status, Qt::LeftButton, Qt::NoModifier, *status.linkPoint());
    // The path is escaped as UTF-8 bytes, so "п" becomes %D0%BF, the space %20 and the brackets
    // %3C and %3E.
    EXPECT_EQ(lines,
              std::vector<std::string>{
                  "open: file:///tmp/%D0%BF%D0%B0%D0%BF%D0%BA%D0%B0/copybook%20%3C1%3E.xls"});

    // Once opening fails, the same click replaces the text with the reason, and the link goes with
    // it.
    interaction.SetUrlsOpen(false);
    QTest::mouseClick(&status, Qt::LeftButton, Qt::NoModifier, *status.linkPoint());
    EXPECT_EQ(status.plainText(),
              "Не удалось открыть «copybook <1>.xls»: нет программы для файлов этого типа.");
    EXPECT_FALSE(status.linkPoint());
}

}  // namespace
