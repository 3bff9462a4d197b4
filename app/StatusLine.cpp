/*
 * Keeps the full text as three parts and shows a version fitted to the label's present width. The
 * show methods all go through display, which stores the parts and the link's address before
 * calling fit. A resize fits the stored parts again, not the shortened ones, so text cut earlier
 * returns when the line widens.
 */
#include "app/StatusLine.h"

#include <QFontMetrics>
#include <QUrl>

#include "platform/Interaction.h"

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Off, so that a click emits linkActivated and reaches openLink instead of Qt's own opener.
    setOpenExternalLinks(false);
    // A long text is shortened to the line rather than widening the window.
    setMinimumWidth(0);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(this, &QLabel::linkActivated, this, &StatusLine::openLink);
}

void StatusLine::showText(const QString& text) {
    // The whole text goes in as the first part, so with no name to shorten it is cut at its right
    // end.
    display({text, {}, {}}, {});
}

void StatusLine::showNamed(const QString& before, const QString& name, const QString& after) {
    display({before, name, after}, {});
}

void StatusLine::showLink(const QString& before, const QString& linkText, const QString& path,
                          const QString& after) {
    display({before, linkText, after}, QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
}

void StatusLine::display(const StatusParts& parts, const QString& url) {
    parts_ = parts;
    url_ = url;
    setToolTip(plainText());
    fit();
}

void StatusLine::fit() {
    // Fitting comes before escaping, because the widths must be those of the characters the user
    // sees, not of the markup.
    shown_ = FitStatus(parts_, QFontMetrics(font()), contentsRect().width() - 2 * margin());
    const QString name = shown_.name.toHtmlEscaped();
    setText(shown_.before.toHtmlEscaped() +
            (url_.isEmpty() || name.isEmpty()
                 ? name
                 : "<a href=\"" + url_.toHtmlEscaped() + "\">" + name + "</a>") +
            shown_.after.toHtmlEscaped());
}

void StatusLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

std::optional<QPoint> StatusLine::linkPoint() const {
    if (url_.isEmpty() || shown_.name.isEmpty()) return std::nullopt;
    const QFontMetrics metrics(font());
    // The middle of the shown name: with the text starting at 0, 100 pixels before the name and a
    // name 40 wide, x is 120.
    const int x = contentsRect().left() + margin() + metrics.horizontalAdvance(shown_.before) +
                  metrics.horizontalAdvance(shown_.name) / 2;
    return QPoint(x, contentsRect().center().y());
}

void StatusLine::openLink(const QString& url) {
    if (CurrentInteraction().OpenUrl(url)) return;
    // The name is copied into the message before showText replaces parts_; the link goes too, as
    // the new text has no address.
    showText("Не удалось открыть «" + parts_.name + "»: нет программы для файлов этого типа.");
}
