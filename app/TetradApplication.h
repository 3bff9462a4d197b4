#pragma once

#include <QApplication>

// The application object. Every error that leaves an event handler ends up in notify, which
// shows it as the standard error report; the program then goes on.
class TetradApplication : public QApplication {
    Q_OBJECT

public:
    TetradApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
