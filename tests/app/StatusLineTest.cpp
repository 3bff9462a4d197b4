#include "app/StatusLine.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(OpenNotebookStatus("Книга3", 10.5, russian),
              "Тетрадь открыта в окне «Книга3», не сохранена · итого за период: 10,50 руб.");
    EXPECT_EQ(ImportedStatus(10000, "прайс.xls"), "Загружено товаров: 10000 из «прайс.xls».");
}

TEST(StatusLine, ItsLinkOpensTheFileOrSaysWhyNot) {
    std::vector<std::string> lines;
    ScriptedInteraction interaction([&](const std::string& line) { lines.push_back(line); });
    InteractionGuard installed(&interaction);
    StatusLine status;
    status.resize(500, 24);
    status.show();
    EXPECT_FALSE(status.linkPoint());
    status.showLink("Тетрадь сохранена: ", "copybook <1>.xls", "/tmp/папка/copybook <1>.xls",
                    " · итого");
    EXPECT_EQ(status.plainText(), "Тетрадь сохранена: copybook <1>.xls · итого");
    EXPECT_EQ(status.toolTip(), status.plainText());
    ASSERT_TRUE(status.linkPoint());
    QTest::mouseClick(&status, Qt::LeftButton, Qt::NoModifier, *status.linkPoint());
    EXPECT_EQ(lines,
              std::vector<std::string>{
                  "open: file:///tmp/%D0%BF%D0%B0%D0%BF%D0%BA%D0%B0/copybook%20%3C1%3E.xls"});

    interaction.SetUrlsOpen(false);
    QTest::mouseClick(&status, Qt::LeftButton, Qt::NoModifier, *status.linkPoint());
    EXPECT_EQ(status.plainText(),
              "Не удалось открыть «copybook <1>.xls»: нет программы для файлов этого типа.");
    EXPECT_FALSE(status.linkPoint());
}

}  // namespace
