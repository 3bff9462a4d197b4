/*
 * Defines the batch mode's options for the parser and groups their names into two lists, one for
 * what describes a single notebook and one for what steers a jobs run. The first list also names
 * the columns a jobs file may have, and the descriptions given to the parser are used again when a
 * job's row is parsed as a small command line of its own. Two helpers serve a program without a
 * window: one looks at the raw arguments, so it needs no parser, and the other filters Qt's
 * messages for the whole process.
 */
#include "batch/BatchOptions.h"

#include <QCommandLineParser>
#include <QStringList>
#include <QtGlobal>
#include <cstring>

#include "platform/FormatSettings.h"

namespace bo = batch_option;

// A name added here also becomes a known column of the jobs file, because ReadJobs builds its
// columns from this list with "-" turned into "_": "start-row" is read as start_row. The list is
// built on the first call and then shared by reference.
const QStringList& NotebookValueOptions() {
    static const QStringList options = {bo::Goods,     bo::StartRow,   bo::PriceColumn, bo::Driver,
                                        bo::NameField, bo::PriceField, bo::Table,       bo::From,
                                        bo::To,        bo::Month,      bo::Year,        bo::Sum,
                                        bo::Share,     bo::Seed,       bo::Out};
    return options;
}

// These options belong to the run as a whole, so they are kept out of the list above and a jobs
// file that has one of them as a column is refused.
const QStringList& JobsRunOptions() {
    static const QStringList options = {bo::Shard, bo::BaseDir, bo::SkipExisting, bo::Progress,
                                        bo::Workers};
    return options;
}

// Goes through the format once, letter by letter, with one flag for being inside quotes. "d 'de'
// M" becomes "Д de М": the quotes vanish, and the d of "de" stays because the flag is set when it
// is reached.
QString DateFormatPattern(const std::string& format) {
    QString pattern;
    bool quoted = false;
    for (const QChar c : QString::fromStdString(format)) {
        if (c == u'\'') {
            // The quote only switches the flag and adds nothing to the pattern.
            quoted = !quoted;
        } else if (quoted) {
            pattern += c;
        } else if (c == u'd') {
            pattern += u'Д';
        } else if (c == u'M') {
            pattern += u'М';
        } else if (c == u'y') {
            pattern += u'Г';
        } else {
            pattern += c;
        }
    }
    return pattern;
}

// Entries with a third text take a value; "notebook" and "skip-existing" have none and are plain
// flags. The defaults named in the descriptions, such as (3) or (B), are words for the help only:
// none is registered with the parser, so an option left out reads as not set. SetOutFiles calls
// this for a new parser for each job, so a change here also changes how rows are parsed.
void AddBatchOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {bo::Notebook, QStringLiteral("Сделать тетрадь без окна (пакетный режим) и сохранить её.")},
        {bo::Goods,
         QStringLiteral("Файл товаров: .txt, .xls, .xlsx, .ods, .csv, .db, .dbf, .sqlite, "
                        ".sqlite3, .mdb, .accdb."),
         QStringLiteral("ФАЙЛ")},
        {bo::StartRow,
         QStringLiteral("Строка электронной таблицы, с которой начинаются товары (3)."),
         QStringLiteral("N")},
        {bo::PriceColumn, QStringLiteral("Столбец цены электронной таблицы: B, C, D, F или G (B)."),
         QStringLiteral("СТОЛБЕЦ")},
        {bo::Driver, QStringLiteral("Драйвер базы данных: STANDARD или MSACCESS."),
         QStringLiteral("ДРАЙВЕР")},
        {bo::NameField, QStringLiteral("Поле наименования товара в таблице базы данных."),
         QStringLiteral("ПОЛЕ")},
        {bo::PriceField, QStringLiteral("Поле цены в таблице базы данных."),
         QStringLiteral("ПОЛЕ")},
        {bo::Table, QStringLiteral("Таблица файла базы данных с несколькими таблицами."),
         QStringLiteral("ТАБЛИЦА")},
        {bo::From,
         QStringLiteral("Начальная дата периода в кратком формате дат (%1).")
             .arg(DateFormatPattern(UserFormatSettings().ShortDateFormat)),
         QStringLiteral("ДАТА")},
        {bo::To,
         QStringLiteral("Конечная дата периода: не раньше начальной и в том же календарном году."),
         QStringLiteral("ДАТА")},
        {bo::Month, QStringLiteral("Месяц периода вместо дат: название («март») или номер 1–12."),
         QStringLiteral("МЕСЯЦ")},
        {bo::Year, QStringLiteral("Год месяца (текущий, если не указан)."), QStringLiteral("ГГГГ")},
        {bo::Sum, QStringLiteral("Сумма, облагаемая налогом (например 20000)."),
         QStringLiteral("ТЕКСТ")},
        {bo::Share, QStringLiteral("Доля торговых дней (например 0,6)."), QStringLiteral("ТЕКСТ")},
        {bo::Seed,
         QStringLiteral("Начальное число генератора случайных чисел: те же данные и число дают "
                        "ту же тетрадь."),
         QStringLiteral("N")},
        {bo::Out,
         QStringLiteral("Файл тетради; формат по расширению: .xls, .xlsx, .ods, .csv, .pdf. "
                        "Тетрадь из нескольких месяцев в .csv — по файлу ФАЙЛ-МЕСЯЦ.csv "
                        "на месяц."),
         QStringLiteral("ФАЙЛ")},
        {bo::Jobs,
         QStringLiteral("Сделать по тетради на каждую строку файла заданий (UTF-8, «;», "
                        "заголовок goods;from;to;sum;share;out и необязательные seed, start_row, "
                        "price_column, driver, name_field, price_field, table, month, year); «-» "
                        "— читать его со стандартного ввода."),
         QStringLiteral("ФАЙЛ.csv")},
        {bo::Shard,
         QStringLiteral("Сделать только K-ю из N частей заданий: строки r (с 1, без заголовка), "
                        "у которых (r − 1) mod N = K − 1; в массиве заданий Slurm — "
                        "$SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT, в GNU parallel — {}/N."),
         QStringLiteral("K/N")},
        {bo::BaseDir,
         QStringLiteral("Папка, от которой отсчитываются относительные пути файла заданий (папка "
                        "файла заданий; для стандартного ввода — текущая)."),
         QStringLiteral("ПАПКА")},
        {bo::SkipExisting,
         QStringLiteral("Не делать заново тетради, файлы которых уже есть (для .csv из "
                        "нескольких месяцев — файлы всех месяцев): повторный запуск "
                        "доделывает прерванный.")},
        {bo::Progress,
         QStringLiteral("Ход работы для программ: json — в стандартный вывод по строке JSON на "
                        "каждое задание и строка итога."),
         QStringLiteral("ФОРМАТ")},
        {bo::Workers,
         QStringLiteral("Число рабочих процессов (доступные процессу процессоры с учётом квоты "
                        "cgroup)."),
         QStringLiteral("N")},
    });
    // Added on its own because the hidden flag has to be set before addOption, which keeps a copy
    // of the option.
    QCommandLineOption worker(bo::JobsWorker, QStringLiteral("Процесс, делающий задания."));
    worker.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(worker);
}

// Arguments are compared whole, from the second one on, since argv[0] is the program's name.
bool ShowsNoWindow(int argc, char** argv) {
    static const char* const windowless[] = {"--notebook", "-notebook",  "--help",    "-h",
                                             "-?",         "--help-all", "--version", "-v"};
    for (int i = 1; i < argc; ++i) {
        // After "--" the parser takes the rest as positional arguments, so "tetrad -- --help" asks
        // for no help and gives false.
        if (std::strcmp(argv[i], "--") == 0) return false;
        for (const char* option : windowless) {
            if (std::strcmp(argv[i], option) == 0) return true;
        }
    }
    return false;
}

void KeepQtNoticesOffStandardError() {
    // Installing a null handler returns the one in force until now. The static keeps that first
    // handler: on a second call a plain variable would receive the filter below, which would then
    // call itself without end on a critical message.
    static const QtMessageHandler standard = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            // Critical and fatal messages still reach the earlier handler; debug, info and warning
            // messages are dropped.
            if (type == QtCriticalMsg || type == QtFatalMsg) standard(type, context, message);
        });
}
