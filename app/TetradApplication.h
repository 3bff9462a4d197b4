#pragma once

#include <QApplication>
#include <QTranslator>

// Qt's own texts in Russian (qtbase_ru from Qt's translations folder); false where it is not
// installed.
bool LoadQtRussianTexts(QTranslator& translator);

// The application object. It speaks Russian from the start, whatever the user's locale, since
// the whole interface is Russian: Qt's own texts (file dialogs, context menus, the command
// line's help) come in Russian before any window is made. Every error that leaves an event
// handler ends up in notify, which shows it as the standard error report; the program then goes
// on. A write past the file-size limit fails as a write instead of ending the program.
class TetradApplication : public QApplication {
    Q_OBJECT

public:
    TetradApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator qtTexts_;
};
