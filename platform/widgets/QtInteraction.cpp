/*
 * Carries out the program's dialogs with Qt widgets. Messages, questions, lists and file dialogs
 * run modally over the window DialogParent picks and return once the user has answered, with
 * closing or Escape counting as a cancel. Open and save share RunFileDialog, which translates the
 * program's filter text into Qt's form and the chosen type back into an index. Help is different:
 * it appears in one modeless window that is reused while it stays open.
 */
#include "platform/widgets/QtInteraction.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

QWidget* DialogParent() {
    // A modal dialog comes first, so that a box raised from within it lies over it and not behind
    // it. Without any active window the result is null, and the dialog has no parent.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

namespace {

void ShowBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, DialogParent());
    // Otherwise Qt guesses the format, and a text that looks like HTML, such as one quoting a tag,
    // would be shown as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Where a file dialog opens: the folder of the file chosen last, with that file selected
// unless its name is a mask.
void OpenAt(QFileDialog& dialog, const QString& initialFile) {
    if (initialFile.isEmpty()) return;
    const QFileInfo info(initialFile);
    if (info.dir().exists()) dialog.setDirectory(info.dir().absolutePath());
    const QString name = info.fileName();
    if (!name.isEmpty() && !name.contains(u'*') && !name.contains(u'?')) dialog.selectFile(name);
}

std::optional<SaveChoice> RunFileDialog(QFileDialog::AcceptMode mode,
                                        QFileDialog::FileMode fileMode, const QString& filter,
                                        const QString& initialFile, const QString& title) {
    QFileDialog dialog(DialogParent(), title);
    // Qt's own dialog on every desktop, so that masks match names without regard to case.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The list of file types shows the descriptions only, as given in the filter.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    const QStringList filters = QtNameFilters(filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    OpenAt(dialog, initialFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // With the details hidden the dialog names the chosen type by its description alone.
    const QString type = dialog.selectedNameFilter();
    // Stays 0 when there are no filters or none matches. Both forms of the name are accepted: type
    // "Tables" matches the filter "Tables (*.csv)" by its start, and the full text matches by
    // equality. The bracket in the comparison keeps "Tables" from matching "Tables old (*.csv)".
    // Of filters with equal descriptions the last one wins.
    int choice = 0;
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (filters[i] == type || filters[i].startsWith(type + " (")) choice = int(i);
    }
    return SaveChoice{dialog.selectedFiles().front(), choice};
}

QTextBrowser& HelpWindow() {
    // The window has no parent and deletes itself on close; the QPointer then turns null, so the
    // next call makes a new one instead of using a dangling pointer.
    static QPointer<QTextBrowser> window;
    if (!window) {
        window = new QTextBrowser;
        window->setObjectName("HelpWindow");
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setOpenExternalLinks(true);
        window->resize(640, 480);
        // Escape closes it, as it closes a help window anywhere.
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        QObject::connect(close, &QShortcut::activated, window, &QWidget::close);
    }
    return *window;
}

}  // namespace

void QtInteraction::ShowMessage(const QString& text) {
    ShowBox(QMessageBox::NoIcon, text);
}

void QtInteraction::ShowError(const QString& text) {
    ShowBox(QMessageBox::Critical, text);
}

Answer QtInteraction::Ask(const Question& question) {
    // Null when no owner is given or when it is not a widget; the usual parent then takes its
    // place.
    QWidget* over = qobject_cast<QWidget*>(question.over);
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), question.text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    over ? over : DialogParent());
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(question.yes);
    box.button(QMessageBox::No)->setText(question.no);
    box.button(QMessageBox::Cancel)->setText(question.cancel);
    box.setDefaultButton(QMessageBox::Yes);
    // Named explicitly, so that Escape and the window's close button give Cancel.
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Yes)) return Answer::Yes;
    if (box.clickedButton() == box.button(QMessageBox::No)) return Answer::No;
    return Answer::Cancel;
}

std::optional<int> QtInteraction::Choose(const QString& title, const QStringList& items) {
    QDialog dialog(DialogParent());
    dialog.setWindowTitle(title);
    auto* list = new QListWidget(&dialog);
    list->addItems(items);
    // Lets the user accept the first item at once. An empty list has no current row, so even OK
    // then returns nothing.
    list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Activating an item, by a double click or Enter for example, accepts the dialog without the
    // OK button.
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
    return list->currentRow();
}

// Qt's dialog has no read-only box to hide and is always sizeable: only ofFileMustExist counts.
std::optional<QString> QtInteraction::OpenFile(const OpenFileRequest& request) {
    const auto mode =
        request.options & ofFileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile;
    const auto chosen = RunFileDialog(QFileDialog::AcceptOpen, mode, request.filter,
                                      request.initialFile, "Открыть");
    if (!chosen) return std::nullopt;
    // The type's index is dropped here, as an open request returns the path alone.
    return chosen->path;
}

std::optional<SaveChoice> QtInteraction::SaveFile(const QString& filter, const QString& initialFile,
                                                  const QString& title) {
    return RunFileDialog(QFileDialog::AcceptSave, QFileDialog::AnyFile, filter, initialFile, title);
}

bool QtInteraction::OpenUrl(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
}

void QtInteraction::ShowHelp(const QString& path, int context) {
    const QFileInfo info(path);
    // isFile() is false for a folder as well as for a missing path. The check comes before
    // HelpWindow(), so a failure neither creates a window nor changes the page in one already
    // open.
    if (!info.isFile() || !info.isReadable()) {
        ShowBox(QMessageBox::Warning, "Не удаётся открыть файл справки " + path);
        return;
    }
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    // The browser scrolls to the anchor of this name, so the help document needs one for each
    // context used: context 12 looks for "context12".
    url.setFragment(HelpAnchor(context));
    QTextBrowser& window = HelpWindow();
    // The title is read from the loaded document, so the source has to be set first.
    window.setSource(url);
    const QString title = window.documentTitle();
    window.setWindowTitle(title.isEmpty() ? ApplicationTitle() : title);
    window.show();
    // An already open help window may lie behind others; show() alone would not bring it forward.
    window.raise();
    window.activateWindow();
}

QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Descriptions and masks alternate: "Tables|*.csv; *.txt" gives the single filter "Tables
    // (*.csv *.txt)". A last description without masks is left out, and an empty filter text gives
    // an empty list. The order is kept, because RunFileDialog returns positions in this list as
    // the file type.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList masks = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& mask : masks)
            mask = mask.trimmed();
        filters << parts[i] + " (" + masks.join(u' ') + ")";
    }
    return filters;
}

QString HelpAnchor(int context) {
    return "context" + QString::number(context);
}
