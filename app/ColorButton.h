#pragma once

#include <QColor>
#include <QPushButton>

// A push button with a coloured face and a caption of one or more lines.
class ColorButton : public QPushButton {
    Q_OBJECT

public:
    ColorButton(const QString& caption, const QColor& face, QWidget* parent);

    QColor faceColor() const { return face_; }

private:
    QColor face_;
};
