#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The seam through which the program shows message boxes, asks questions, runs file dialogs,
// opens URLs and shows help. Program entry installs the real one (QtInteraction, in
// platform/widgets/), which uses Qt's dialogs; tests and tetrad-drive install recorders with
// scripted answers.

enum class Answer { Yes, No, Cancel };

class QObject;

// A question with three answers: its text, the captions of its buttons from yes to cancel, and
// the window it stands over (a widget), or nullptr for the window the user is working in.
struct Question {
    QString text;
    QString yes = QStringLiteral("Да");
    QString no = QStringLiteral("Нет");
    QString cancel = QStringLiteral("Отмена");
    QObject* over = nullptr;
};

enum OpenOption : unsigned {
    ofHideReadOnly = 1u << 0,
    ofFileMustExist = 1u << 1,
    ofEnableSizing = 1u << 2,
};

struct OpenFileRequest {
    QString filter;        // "Description|mask|Description|mask"
    unsigned options = 0;  // OpenOption flags
    QString initialFile;   // the file chosen last, where the dialog opens
};

// A file chosen in the save-file dialog with the file type chosen beside it: the index of its
// pair in the filter, from 0.
struct SaveChoice {
    QString path;
    int choice = 0;
    bool operator==(const SaveChoice&) const = default;
};

class Interaction {
public:
    virtual ~Interaction() = default;

    // A plain modal box with an OK button, the application title as caption.
    virtual void ShowMessage(const QString& text) = 0;
    // The application's standard error report: the same with an error icon.
    virtual void ShowError(const QString& text) = 0;
    // A yes / no / cancel question.
    virtual Answer Ask(const Question& question) = 0;
    // The same with the buttons "Да", "Нет" and "Отмена".
    Answer Ask(const QString& text) { return Ask(Question{text}); }
    // A choice from a list; the index of the chosen item, or nothing when cancelled.
    virtual std::optional<int> Choose(const QString& title, const QStringList& items) = 0;
    // The open-file dialog; the full path chosen, or nothing when cancelled.
    virtual std::optional<QString> OpenFile(const OpenFileRequest& request) = 0;
    // The save-file dialog titled `title`; the path and the file type chosen, or nothing when
    // cancelled.
    virtual std::optional<SaveChoice> SaveFile(const QString& filter, const QString& initialFile,
                                               const QString& title) = 0;
    // Opens a URL through the desktop; false when nothing could open it.
    virtual bool OpenUrl(const QString& url) = 0;
    // Shows a help document at the anchor of a help context.
    virtual void ShowHelp(const QString& path, int context) = 0;
};

// The interaction installed. With none installed it raises std::logic_error: whatever shows
// something to the user runs only after program entry, a test or the driver installed one.
Interaction& CurrentInteraction();
// Installs an interaction (not owned); nullptr leaves none installed. Gives the one installed
// before, or nullptr.
Interaction* SetInteraction(Interaction* interaction);

// The application's title: the executable's file name cut at its first full stop.
QString ApplicationTitle();
