/*
 * Styles the button once, at construction, through a style sheet derived from the face colour.
 */
#include "app/ColorButton.h"

ColorButton::ColorButton(const QString& caption, const QColor& face, QWidget* parent)
    : QPushButton(caption, parent), face_(face) {
    const QString faceName = face.name();
    // A factor of 120 divides the colour's brightness by 1.2, so a press shows as a slightly
    // darker face.
    const QString pressedName = face.darker(120).name();
    setStyleSheet(QString("QPushButton { background-color: %1; border: 1px solid #606060;"
                          " border-radius: 3px; padding: 2px; }"
                          " QPushButton:pressed { background-color: %2; }"
                          " QPushButton:disabled { color: #808080; }")
                      .arg(faceName, pressedName));
}
