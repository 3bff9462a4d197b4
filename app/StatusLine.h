#pragma once

#include <QLabel>
#include <QPoint>
#include <optional>

#include "platform/widgets/StatusFit.h"

// The main window's one-line status at its bottom: what the last import or Generator run did.
// A text may hold one link, to a file; clicking it opens the file in the user's default program
// through the interaction seam, and where nothing can open it the line says so. A text wider
// than the line is shortened in the name it holds, so its beginning and its end (the period
// total) stay in sight, and is worked out again at each resize; its tooltip holds it whole.
class StatusLine : public QLabel {
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);

    void showText(const QString& text);
    // `before`, then the name `name`, then `after`; the name is what gives way to a narrow line.
    void showNamed(const QString& before, const QString& name, const QString& after);
    // `before`, then `linkText` as a link to the file at `path`, then `after`.
    void showLink(const QString& before, const QString& linkText, const QString& path,
                  const QString& after);
    // The text as the user reads it, the link as its text.
    QString plainText() const { return parts_.whole(); }
    // The text as it is shown at the line's present width.
    QString shownText() const { return shown_.whole(); }
    // Where a click lands on the link, while there is one.
    std::optional<QPoint> linkPoint() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void display(const StatusParts& parts, const QString& url);
    void fit();
    void openLink(const QString& url);

    StatusParts parts_;
    StatusParts shown_;
    QString url_;
};
