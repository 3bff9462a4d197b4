/*
 * Supplies locale settings and keeps one copy for the whole process, filled from the system locale
 * when first asked for. Reading and replacing go through the same stored object.
 */
#include "platform/FormatSettings.h"

#include <QLocale>
#include <optional>

FormatSettings FormatSettings::Russian() {
    return FormatSettings{',', "dd.MM.yyyy", "\u00A0"};
}

FormatSettings FormatSettings::FromLocale(const QLocale& locale) {
    if (locale.language() == QLocale::C) return Russian();
    FormatSettings settings;
    QString point = locale.decimalPoint();
    // The field holds a single char, so a longer or non-ASCII decimal sign falls back to a dot.
    settings.DecimalSeparator =
        point.size() == 1 && point[0].unicode() < 128 ? char(point[0].unicode()) : '.';
    settings.ShortDateFormat = locale.dateFormat(QLocale::ShortFormat).toStdString();
    settings.ThousandSeparator = locale.groupSeparator().toStdString();
    return settings;
}

namespace {

std::optional<FormatSettings>& userSettings() {
    static std::optional<FormatSettings> settings;
    return settings;
}

}  // namespace

const FormatSettings& UserFormatSettings() {
    if (!userSettings()) userSettings() = FormatSettings::FromLocale(QLocale::system());
    return *userSettings();
}

FormatSettings SetUserFormatSettings(const FormatSettings& settings) {
    // Copied before the assignment, because UserFormatSettings returns a reference to the object
    // about to be overwritten.
    FormatSettings before = UserFormatSettings();
    userSettings() = settings;
    return before;
}
