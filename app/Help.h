#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The application's help file and the help system behind it. A help file such as "vorad.hlp"
// stands for the HTML document of the same base name, "vorad.html".

void SetHelpFile(const QString& name);
QString HelpFile();

// The folders searched for a help file given without one: the current directory, the
// executable's folder, the data folder compiled in, then "../share/tetrad" beside the
// executable (an installed tree moved elsewhere as a whole).
QStringList HelpFolders();

// The document of a help file: in its own folder if the name has one, else in the first of
// `folders` that holds it.
std::optional<QString> FindHelpDocument(const QString& helpFile, const QStringList& folders);

// Opens the application's help file at a help context. Where its document cannot be found, the
// help system says so in a message box naming the file.
void ShowHelpContext(int context);
