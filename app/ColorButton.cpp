/*
 * Draws its colours through a style sheet, so a change of desktop theme leaves them alone.
 */
#include "app/ColorButton.h"

#include "app/FaceColours.h"

ColorButton::ColorButton(const QString& caption, const QColor& face, QWidget* parent)
    : QPushButton(caption, parent), face_(face) {
    // darker(120) divides the brightness by 1.2: 255 becomes about 212.
    setStyleSheet(
        QString("QPushButton { background-color: %1; color: %3;"
                " border: 1px solid #606060; border-radius: 3px; padding: 2px; }"
                " QPushButton:pressed { background-color: %2; }"
                " QPushButton:disabled { color: %4; }")
            .arg(face.name(), face.darker(120).name(), FaceText.name(), FaceDisabledText.name()));
}
