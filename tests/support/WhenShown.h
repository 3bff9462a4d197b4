#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Runs `act` on the first visible top-level widget of type W once one is up: a modal dialog
// that the code under test runs, found from inside its event loop. Should none come up,
// whatever modal window stands after five seconds is closed, so that a failing test ends
// instead of waiting for a person; so is a dialog that `act` left open. Returns a flag that tells
// whether `act` ran.
template <class W>
std::shared_ptr<bool> WhenShown(std::function<void(W&)> act) {
    auto acted = std::make_shared<bool>(false);
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, act, acted, clock] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* found = qobject_cast<W*>(widget);
            if (found && found->isVisible()) {
                timer->stop();
                timer->deleteLater();
                *acted = true;
                QPointer<W> shown = found;
                act(*found);
                // An act that failed half-way leaves its dialog up: close it.
                if (shown && shown->isVisible()) shown->close();
                return;
            }
        }
        if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        }
    });
    timer->start(10);
    return acted;
}
