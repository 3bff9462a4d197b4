/*
 * Checks parsed options and turns them into a notebook request, or into the message for the first
 * thing found wrong. The goods source is read first, then the period, then the remaining required
 * options, and last the seed. The helpers fill the request in place, and one left half filled by
 * an error is dropped. The sum and the share are passed on as typed, without a check here. The
 * list of files a request saves is worked out separately, from its out path and period.
 */
#include "batch/NotebookRequest.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <charconv>

#include "batch/BatchOptions.h"
#include "batch/FileIdentity.h"
#include "goods/SpreadsheetImport.h"
#include "notebook/MonthNames.h"
#include "notebook/PeriodFigures.h"
#include "period/PeriodChoices.h"
#include "platform/SheetFilePath.h"

namespace bo = batch_option;

namespace {

QString quoted(const QString& text) {
    return u'«' + text + u'»';
}

CommandLineError missing(const QString& option) {
    return {QStringLiteral("Не указан параметр --%1.").arg(option)};
}

CommandLineError badValue(const QString& option, const QString& value, const QString& expected) {
    // One call fills all three places in a single pass, so a typed value such as "%3" is shown as
    // typed; chained calls would replace it with the expected text.
    return {QStringLiteral("Неверное значение --%1 %2: %3.").arg(option, quoted(value), expected)};
}

// The database driver a table file is read with unless the user names one.
QString defaultDriver(const QString& path) {
    // Only the last extension counts, in any case: "Base.MDB" gives mdb and so MSACCESS, while
    // "base.mdb.db" gives db and so STANDARD.
    const QString extension = QFileInfo(path).suffix().toLower();
    return extension == "mdb" || extension == "accdb" ? QStringLiteral("MSACCESS")
                                                      : QStringLiteral("STANDARD");
}

// The whole text must be a decimal number within low and high, both included. from_chars skips no
// spaces and takes no plus sign, so " 5" and "+5" are refused; "12a" is refused because reading
// stops before the end, and a number too large for the type is refused as out of range instead of
// wrapping. Leading zeros pass: "007" is 7.
template <class Number>
std::optional<Number> wholeNumber(const QString& text, Number low, Number high) {
    const std::string bytes = text.toStdString();
    Number value{};
    const char* end = bytes.data() + bytes.size();
    const auto result = std::from_chars(bytes.data(), end, value);
    if (bytes.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

// Names are tried first, in any letter case, and the position gives the number: a match at index 2
// returns 3, so the table must be in calendar order. Other text must be a number, so "03" is 3 and
// "13" is nothing.
std::optional<int> monthNumber(const QString& text) {
    for (int i = 0; i < int(PeriodMonthNames.size()); ++i) {
        if (text.compare(QString::fromUtf8(PeriodMonthNames[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return wholeNumber<int>(text, 1, 12);
}

// Fills the request's period from the dates or the month; the error, if any.
std::optional<CommandLineError> readPeriod(const QCommandLineParser& parser,
                                           const FormatSettings& settings, TDateTime today,
                                           NotebookRequest& request) {
    const bool byDates = parser.isSet(bo::From) || parser.isSet(bo::To);
    // Equal flags mean that both ways of giving the period were used (--from with --month) or
    // neither was; both cases are refused. A --year without --month is refused too, since it would
    // have no effect on the dates.
    if (byDates == parser.isSet(bo::Month) || (parser.isSet(bo::Year) && !parser.isSet(bo::Month)))
        return CommandLineError{
            QStringLiteral("Укажите период: либо --from и --to, либо --month "
                           "(и, если нужно, --year).")};
    if (byDates) {
        // One of the two dates is enough to get here, so each is checked for presence: --to alone
        // is answered with the missing --from.
        for (const QString& option : {bo::From, bo::To}) {
            if (!parser.isSet(option)) return missing(option);
            const QString text = parser.value(option);
            const std::optional<TDateTime> day = ParseShortDate(text, settings);
            if (!day)
                return badValue(option, text,
                                QStringLiteral("нужна дата в формате %1")
                                    .arg(DateFormatPattern(settings.ShortDateFormat)));
            // As picked in the period dialog: the picker's day with its time of day.
            if (option == bo::From) {
                request.BegDate = WithTimeOfDay(*day, BegDTPDesignDate);
            } else {
                request.EndDate = WithTimeOfDay(*day, EndDTPDesignDate);
            }
        }
        return std::nullopt;
    }
    const std::optional<int> month = monthNumber(parser.value(bo::Month));
    if (!month)
        return badValue(bo::Month, parser.value(bo::Month),
                        QStringLiteral("нужно название месяца («март») или номер от 1 до 12"));
    // The year of today holds unless --year is given: with today in 2025, --month 2 ends on 28
    // February 2025, and with --year 2024 on 29 February 2024.
    int year = DecodeDate(today).year;
    if (parser.isSet(bo::Year)) {
        const std::optional<int> typed = wholeNumber<int>(parser.value(bo::Year), 1, 9999);
        if (!typed)
            return badValue(bo::Year, parser.value(bo::Year),
                            QStringLiteral("нужен год от 1 до 9999"));
        year = *typed;
    }
    request.BegDate = StartOfAMonth(year, *month);
    request.EndDate = EndOfAMonth(year, *month);
    return std::nullopt;
}

// Fills the request's goods source; the error, if any.
std::optional<CommandLineError> readGoods(const QCommandLineParser& parser,
                                          NotebookRequest& request) {
    if (!parser.isSet(bo::Goods)) return missing(bo::Goods);
    const QString path = parser.value(bo::Goods);
    const std::optional<GoodsSource> source = GoodsSourceOf(QFile::encodeName(path).toStdString());
    if (!source)
        return CommandLineError{
            QStringLiteral("Неизвестный вид файла товаров %1: нужен файл .txt, .xls, .xlsx, .ods, "
                           ".csv, .db, .dbf, .sqlite, .sqlite3, .mdb или .accdb.")
                .arg(quoted(path))};
    request.GoodsPath = QFile::encodeName(path).toStdString();
    request.Source = *source;

    const bool spreadsheet = request.Source == GoodsSource::Spreadsheet;
    const bool database = request.Source == GoodsSource::Database;
    // An option that does not fit the kind of goods file is refused, not ignored. The first two
    // belong to spreadsheets and the other four to database tables, so --driver with an .xlsx file
    // is an error, and a text file, for which both flags are false, accepts none of the six.
    for (const QString& option :
         {bo::StartRow, bo::PriceColumn, bo::Driver, bo::NameField, bo::PriceField, bo::Table}) {
        const bool spreadsheetOption = option == bo::StartRow || option == bo::PriceColumn;
        if (parser.isSet(option) && !(spreadsheetOption ? spreadsheet : database))
            return CommandLineError{QStringLiteral("Параметр --%1 не подходит к файлу товаров %2.")
                                        .arg(option, quoted(path))};
    }
    if (parser.isSet(bo::StartRow)) {
        const QString text = parser.value(bo::StartRow);
        const std::optional<std::int16_t> row = ParseStartRow(text.toStdString());
        if (!row)
            return badValue(bo::StartRow, text, QStringLiteral("нужно целое число от 1 до 32767"));
        request.StartRow = *row;
    }
    if (parser.isSet(bo::PriceColumn)) {
        const QString letter = parser.value(bo::PriceColumn).toUpper();
        // The letter was put in upper case, so "b" passes; the message still quotes it as it was
        // typed.
        if (!QStringList{"B", "C", "D", "F", "G"}.contains(letter))
            return badValue(bo::PriceColumn, parser.value(bo::PriceColumn),
                            QStringLiteral("нужен столбец B, C, D, F или G"));
        request.PriceColumn = PriceColumnNumber(letter.toStdString());
    }
    if (database) {
        QString driver = defaultDriver(path);
        if (parser.isSet(bo::Driver)) {
            driver = parser.value(bo::Driver).toUpper();
            if (driver != "STANDARD" && driver != "MSACCESS")
                return badValue(bo::Driver, parser.value(bo::Driver),
                                QStringLiteral("нужен драйвер STANDARD или MSACCESS"));
        }
        request.Driver = driver.toStdString();
        // Both fields are required for a database table. For other sources they stay empty in the
        // request, as does the table when it is not named.
        for (const QString& option : {bo::NameField, bo::PriceField}) {
            if (!parser.isSet(option)) return missing(option);
        }
        request.NameField = parser.value(bo::NameField).toStdString();
        request.PriceField = parser.value(bo::PriceField).toStdString();
        if (parser.isSet(bo::Table)) request.Table = parser.value(bo::Table).toStdString();
    }
    return std::nullopt;
}

}  // namespace

QStringList NotebookOutFiles(const NotebookRequest& request) {
    const QString out = QFile::decodeName(request.OutPath.c_str());
    const PeriodFigures figures = ComputePeriodFigures(request.BegDate, request.EndDate);
    // A .csv out, in any letter case, is split by month only when the period has more than one
    // page: three pages give three paths made from the out path and each page's month name, and
    // the out path itself is not in the list. Any other extension, or a single page, gives the out
    // path alone. MonthOfPage counts months from 1, hence the − 1 for the table's index.
    if (QFileInfo(out).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) != 0 ||
        figures.PageCount <= 1)
        return {out};
    QStringList files;
    for (int page = 1; page <= figures.PageCount; ++page) {
        const std::string_view month = MonthNames[figures.MonthOfPage(page) - 1];
        files << SheetFilePath(out, QString::fromUtf8(month.data(), qsizetype(month.size())),
                               QStringLiteral("csv"));
    }
    return files;
}

CommandLineError OutOverInput(const QString& out) {
    return {QStringLiteral("Файл тетради %1 совпадает с входным файлом.").arg(quoted(out))};
}

std::variant<NotebookRequest, CommandLineError> ReadNotebookRequest(
    const QCommandLineParser& parser, const FormatSettings& settings, TDateTime today) {
    NotebookRequest request;
    if (!parser.positionalArguments().isEmpty())
        return CommandLineError{QStringLiteral("Лишний аргумент %1: файл товаров указывают в "
                                               "--goods.")
                                    .arg(quoted(parser.positionalArguments().front()))};
    if (auto error = readGoods(parser, request)) return *error;
    if (auto error = readPeriod(parser, settings, today, request)) return *error;
    for (const QString& option : {bo::Sum, bo::Share, bo::Out}) {
        if (!parser.isSet(option)) return missing(option);
    }
    request.SumText = parser.value(bo::Sum).toStdString();
    request.ShareText = parser.value(bo::Share).toStdString();
    request.OutPath = QFile::encodeName(parser.value(bo::Out)).toStdString();
    // Both options are known to be set by now: readGoods has checked --goods and the loop above
    // --out. Identities are compared instead of texts, so that another spelling of the same path
    // is caught.
    if (FileIdentity(parser.value(bo::Out)) == FileIdentity(parser.value(bo::Goods)))
        return OutOverInput(parser.value(bo::Out));
    if (parser.isSet(bo::Seed)) {
        // The limits are the full range of the type, so 4294967295 passes and 4294967296 is
        // refused by from_chars as out of range. Without the option the seed stays unset, which
        // differs from a seed of 0.
        const std::optional<std::uint32_t> seed =
            wholeNumber<std::uint32_t>(parser.value(bo::Seed), 0, UINT32_MAX);
        if (!seed)
            return badValue(bo::Seed, parser.value(bo::Seed),
                            QStringLiteral("нужно целое число от 0 до 4294967295"));
        request.Seed = *seed;
    }
    return request;
}
