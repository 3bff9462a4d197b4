/*
 * Opens a link on a left click and turns into plain grey text once that fails. The failed click
 * disables the label, and the change event this causes makes changeEvent() remove the underline.
 */
#include "app/LinkLabel.h"

#include <QEvent>
#include <QMouseEvent>

#include "app/FaceColours.h"
#include "platform/Interaction.h"

LinkLabel::LinkLabel(const QString& text, const QString& url, QWidget* parent)
    : QLabel(text, parent), url_(url) {
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    // Black while it is a link, the disabled grey when it is not, on the window's face.
    QPalette black = palette();
    black.setColor(QPalette::Active, QPalette::WindowText, FaceText);
    black.setColor(QPalette::Inactive, QPalette::WindowText, FaceText);
    black.setColor(QPalette::Disabled, QPalette::WindowText, FaceDisabledText);
    setPalette(black);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // setFont() below causes a change event of its own, which ends at this test instead of
    // recursing.
    if (event->type() != QEvent::EnabledChange) return;
    QFont shown = font();
    shown.setUnderline(isEnabled());
    setFont(shown);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Moving off the label before releasing calls the click off.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (!CurrentInteraction().OpenUrl(url_)) {
        unsetCursor();
        setEnabled(false);
    }
}
