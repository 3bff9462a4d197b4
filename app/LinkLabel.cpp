#include "app/LinkLabel.h"

#include <QMouseEvent>

#include "platform/Interaction.h"

LinkLabel::LinkLabel(const QString& text, const QString& url, QWidget* parent)
    : QLabel(text, parent), url_(url) {
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette black = palette();
    black.setColor(QPalette::WindowText, Qt::black);
    setPalette(black);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (!CurrentInteraction().OpenUrl(url_)) {
        unsetCursor();
        setEnabled(false);
    }
}
