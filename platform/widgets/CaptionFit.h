#pragma once

#include <QSize>
#include <QString>
#include <optional>
#include <vector>

class QWidget;

// A control's caption against the room the control gives it, both in pixels.
struct CaptionRoom {
    const QWidget* control;
    QString caption;
    QSize needed;
    QSize room;

    bool fits() const { return needed.width() <= room.width() && needed.height() <= room.height(); }
};

// The captions of `window`'s labels, buttons, check boxes, radio buttons and group box titles,
// each measured in its control's own font against the room its control gives it. Hidden
// controls, empty captions and labels that shorten their text themselves (those whose size
// policy ignores their text) are left out.
std::vector<CaptionRoom> MeasureCaptions(const QWidget& window);

// Windows of fixed size and layout drawn in the desktop's font: when a caption does not fit its
// room under it, the window takes the largest size of its font's family, in half points, at
// which every caption fits (one size for the whole window; a control with a font of its own is
// scaled alike), down to 6 points; otherwise nothing changes. The point size taken, if any.
std::optional<double> FitCaptions(QWidget& window);
