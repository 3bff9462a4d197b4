#pragma once

#include <QStringList>

#include "platform/Interaction.h"

// The interaction through Qt's own dialogs, which program entry installs (SetInteraction).
//
// Help: ShowHelp shows an HTML document in a help window of its own, one window reused for
// every call, scrolled to the anchor named "context" followed by the context number: help
// context 1 is `<a name="context1">` in the document. A document that cannot be read is
// reported in a message box naming the file. Escape closes the help window.
class QtInteraction : public Interaction {
public:
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    using Interaction::Ask;
    Answer Ask(const Question& question) override;
    std::optional<int> Choose(const QString& title, const QStringList& items) override;
    std::optional<QString> OpenFile(const OpenFileRequest& request) override;
    std::optional<SaveChoice> SaveFile(const QString& filter, const QString& initialFile,
                                       const QString& title) override;
    bool OpenUrl(const QString& url) override;
    void ShowHelp(const QString& path, int context) override;
};

class QWidget;

// Dialogs stand over the window the user is working in: the open modal dialog, else the
// active window.
QWidget* DialogParent();

// A filter "Description|mask|Description|mask" as Qt's name filters, one "Description (masks)"
// per pair; several masks of one pair, separated by ";", become one space-separated list.
QStringList QtNameFilters(const QString& filter);

// The anchor of a help context in a help document: "context1" for context 1.
QString HelpAnchor(int context);
