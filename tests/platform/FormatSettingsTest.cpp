/*
 * Checks how the separators and the short date pattern are taken from a QLocale, and that the
 * user's settings, shared by the whole program, can be replaced for a while and then come back.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "tests/support/SeamGuards.h"

namespace {

TEST(FormatSettings, ComesFromTheLocaleWithRussianForC) {
    FormatSettings russian = FormatSettings::FromLocale(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(russian.DecimalSeparator, ',');
    EXPECT_EQ(DateToStr(EncodeDate(2005, 9, 22), russian), "22.09.2005");
    // The separator is a no-break space, not an ordinary one.
    EXPECT_EQ(russian.ThousandSeparator, "\u00A0");

    FormatSettings english =
        FormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(english.DecimalSeparator, '.');
    EXPECT_EQ(DateToStr(EncodeDate(2005, 9, 22), english), "9/22/05");
    EXPECT_EQ(english.ThousandSeparator, ",");

    // Qt's C locale has a decimal point of its own; here it must give the Russian settings
    // instead.
    FormatSettings c = FormatSettings::FromLocale(QLocale::c());
    EXPECT_EQ(c.DecimalSeparator, ',');
    EXPECT_EQ(c.ShortDateFormat, "dd.MM.yyyy");
    EXPECT_EQ(c.ThousandSeparator, "\u00A0");
}

TEST(FormatSettings, UserSettingsCanBeReplaced) {
    // A copy, so the replacements below cannot change what is compared at the end.
    const FormatSettings before = UserFormatSettings();
    {
        FormatSettingsGuard iso(FormatSettings{'.', "yyyy-MM-dd"});
        EXPECT_EQ(UserFormatSettings().DecimalSeparator, '.');
        EXPECT_EQ(UserFormatSettings().ShortDateFormat, "yyyy-MM-dd");
        // Settings changed again inside the scope must also be undone when the guard goes.
        SetUserFormatSettings(FormatSettings::Russian());
        EXPECT_EQ(UserFormatSettings().ShortDateFormat, "dd.MM.yyyy");
    }
    EXPECT_EQ(UserFormatSettings().DecimalSeparator, before.DecimalSeparator);
    EXPECT_EQ(UserFormatSettings().ShortDateFormat, before.ShortDateFormat);
}

}  // namespace
