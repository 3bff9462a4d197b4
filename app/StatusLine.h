#pragma once

#include <QLabel>
#include <QPoint>
#include <optional>

// The main window's one-line status at its bottom: what the last import or Generator run did.
// A text may hold one link, to a file; clicking it opens the file in the user's default program
// through the interaction seam, and where nothing can open it the line says so. A text wider
// than the window is cut at the link label; its tooltip holds it whole.
class StatusLine : public QLabel {
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);

    void showText(const QString& text);
    // `before`, then `linkText` as a link to the file at `path`, then `after`.
    void showLink(const QString& before, const QString& linkText, const QString& path,
                  const QString& after);
    // The text as the user reads it, the link as its text.
    const QString& plainText() const { return plain_; }
    // Where a click lands on the link, while there is one.
    std::optional<QPoint> linkPoint() const;

private:
    void openLink(const QString& url);

    QString plain_;
    QString before_;
    QString linkText_;
};
