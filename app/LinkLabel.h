#pragma once

#include <QLabel>

// A label that opens its link when clicked, through the interaction seam. Where nothing can
// open the link, the label stops acting as a link and disables itself, which shows: grey and no
// longer underlined.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    LinkLabel(const QString& text, const QString& url, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString url_;
};
