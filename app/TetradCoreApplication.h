#pragma once

#include <QCoreApplication>
#include <QTranslator>

#include "platform/ErrorReport.h"

// Qt's own texts in Russian (qtbase_ru from Qt's translations folder); false where it is not
// installed.
bool LoadQtRussianTexts(QTranslator& translator);

// What every application object of the program does first: it speaks Russian from the start,
// whatever the user's locale, since the whole interface is Russian (Qt's own texts, the command
// line's help), reads and writes numbers the C way, tells its version, and lets a write past
// the file-size limit fail as a write instead of ending the program. `qtTexts` is kept by the
// caller while the application lives.
void PrepareApplication(QCoreApplication& application, QTranslator& qtTexts);

// The application object over Base, QCoreApplication or QApplication, prepared as above. Every
// error that leaves an event handler ends up in notify, which shows it as the standard error
// report; the program then goes on.
template <class Base>
class TetradApplicationOf : public Base {
public:
    TetradApplicationOf(int& argc, char** argv) : Base(argc, argv) {
        PrepareApplication(*this, qtTexts_);
    }

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return Base::notify(receiver, event);
        } catch (...) {
            ReportCurrentException();
            return false;
        }
    }

private:
    QTranslator qtTexts_;
};

// The application object of the batch mode (but for a PDF), the help and the version: no
// platform plug-in, no fonts, no widgets.
using TetradCoreApplication = TetradApplicationOf<QCoreApplication>;
