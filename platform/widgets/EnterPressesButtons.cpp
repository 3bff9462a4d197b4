/*
 * Watches key presses on a window's push buttons and turns a plain Enter into a click. One filter
 * object serves the buttons found at the time of the call.
 */
#include "platform/widgets/EnterPressesButtons.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

class EnterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // The keypad's Enter carries `KeypadModifier`, so that one is allowed; Shift+Enter or
        // Ctrl+Enter passes on untouched.
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        // A default button takes Enter by itself.
        if (!button || !button->isEnabled() || button->autoDefault() || button->isDefault())
            return false;
        button->click();
        // Stops the event here, so the button and its parents don't handle the same Enter again.
        return true;
    }
};

}  // namespace

void EnterPressesButtons(QWidget& window) {
    // The window owns the filter and deletes it with its other children.
    auto* filter = new EnterFilter(&window);
    for (QPushButton* button : window.findChildren<QPushButton*>())
        button->installEventFilter(filter);
}
