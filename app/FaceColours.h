#pragma once

#include <QColor>
#include <QPalette>

// The text of a control whose face the window paints in a colour of its own: fixed with the
// face, so that it reads the same in light and dark themes, where the desktop's palette would
// give light text on a light face.
const QColor FaceText(Qt::black);
const QColor FaceDisabledText(0x80, 0x80, 0x80);
const QColor FaceLink(0, 0, 0xFF);

// `palette` with its window face `face` and the face's text colours in `role` (WindowText for
// labels and boxes, ButtonText for the commands of a menu bar drawn on the face).
inline QPalette WithFace(QPalette palette, const QColor& face,
                         QPalette::ColorRole role = QPalette::WindowText) {
    palette.setColor(QPalette::Window, face);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, role, FaceText);
        palette.setColor(group, QPalette::Link, FaceLink);
    }
    palette.setColor(QPalette::Disabled, role, FaceDisabledText);
    return palette;
}
