#include "app/StatusLine.h"

#include <QFontMetrics>
#include <QUrl>

#include "platform/Interaction.h"

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setOpenExternalLinks(false);
    // A long text is cut at the window's edge rather than widening the window.
    setMinimumWidth(0);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(this, &QLabel::linkActivated, this, &StatusLine::openLink);
}

void StatusLine::showText(const QString& text) {
    plain_ = text;
    before_.clear();
    linkText_.clear();
    setText(text.toHtmlEscaped());
    setToolTip(plain_);
}

void StatusLine::showLink(const QString& before, const QString& linkText, const QString& path,
                          const QString& after) {
    plain_ = before + linkText + after;
    before_ = before;
    linkText_ = linkText;
    const QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    setText(before.toHtmlEscaped() + "<a href=\"" + url.toHtmlEscaped() + "\">" +
            linkText.toHtmlEscaped() + "</a>" + after.toHtmlEscaped());
    setToolTip(plain_);
}

std::optional<QPoint> StatusLine::linkPoint() const {
    if (linkText_.isEmpty()) return std::nullopt;
    const QFontMetrics metrics(font());
    const int x = contentsRect().left() + margin() + metrics.horizontalAdvance(before_) +
                  metrics.horizontalAdvance(linkText_) / 2;
    return QPoint(x, contentsRect().center().y());
}

void StatusLine::openLink(const QString& url) {
    if (CurrentInteraction().OpenUrl(url)) return;
    showText("Не удалось открыть «" + linkText_ + "»: нет программы для файлов этого типа.");
}
