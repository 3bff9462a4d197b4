/*
 * Draws a label as an underlined link and opens its address on a left click; a failed opening
 * disables it for good as far as this class goes.
 */
#include "app/LinkLabel.h"

#include <QEvent>
#include <QMouseEvent>

#include "platform/Interaction.h"

LinkLabel::LinkLabel(const QString& text, const QString& url, QWidget* parent)
    : QLabel(text, parent), url_(url) {
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    // Black while it is a link; the disabled label keeps the style's grey.
    QPalette black = palette();
    black.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    black.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    setPalette(black);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // setFont below sends a change event of its own, which ends here instead of recursing.
    if (event->type() != QEvent::EnabledChange) return;
    QFont shown = font();
    shown.setUnderline(isEnabled());
    setFont(shown);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A button released outside the label does not count as a click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (!CurrentInteraction().OpenUrl(url_)) {
        unsetCursor();
        // Disabling leads to changeEvent, which removes the underline.
        setEnabled(false);
    }
}
