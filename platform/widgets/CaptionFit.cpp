/*
 * Compares the pixels each caption needs with the pixels the current style leaves for it, and
 * shrinks the window's font until all of them fit. MeasureCaptions walks the window's descendants
 * and hands each to the helper for its kind; FitCaptions repeats that measurement after each font
 * step. Sizes come from the controls' present geometry, so the layouts have to be up to date
 * before a measurement means anything.
 */
#include "platform/widgets/CaptionFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QWidget>
#include <cmath>
#include <map>

namespace {

QSize TextSize(const QWidget& control, const QString& text) {
    // With this flag the "&" that marks a shortcut letter takes no width, as when the control
    // draws its caption.
    return QFontMetrics(control.font()).size(Qt::TextShowMnemonic, text);
}

std::optional<CaptionRoom> LabelRoom(const QLabel& label) {
    if (label.text().isEmpty() || label.sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
        return std::nullopt;
    // The margin lies on both sides, the indent on one; a negative indent, Qt's default, counts as
    // 0. Margin 2 and indent 5 take 9 pixels off the width and 4 off the height.
    const int margins = 2 * label.margin() + std::max(label.indent(), 0);
    const QSize room = label.contentsRect().size() - QSize(margins, 2 * label.margin());
    return CaptionRoom{&label, label.text(), TextSize(label, label.text()), room};
}

std::optional<CaptionRoom> ButtonRoom(const QAbstractButton& button) {
    if (button.text().isEmpty()) return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    // Check boxes and radio buttons need their own elements, because their indicator takes part of
    // the width; other buttons are measured as push buttons.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button)) contents = QStyle::SE_CheckBoxContents;
    if (qobject_cast<const QRadioButton*>(&button)) contents = QStyle::SE_RadioButtonContents;
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    return CaptionRoom{&button, button.text(), TextSize(button, button.text()), room.size()};
}

std::optional<CaptionRoom> GroupBoxRoom(const QGroupBox& box) {
    if (box.title().isEmpty()) return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.lineWidth = 1;
    const QRect label =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    // The title is drawn from its own left edge; it fits while it ends inside the box.
    const QSize room(box.width() - label.left(), label.height());
    return CaptionRoom{&box, box.title(), TextSize(box, box.title()), room};
}

bool AllFit(const QWidget& window) {
    for (const CaptionRoom& caption : MeasureCaptions(window))
        if (!caption.fits()) return false;
    return true;
}

}  // namespace

std::vector<CaptionRoom> MeasureCaptions(const QWidget& window) {
    std::vector<CaptionRoom> captions;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        // isHidden() is true only for a control hidden itself, so the captions of a window not yet
        // shown are measured too. Child windows have a layout and font fitting of their own.
        if (control->isHidden() || control->isWindow()) continue;
        std::optional<CaptionRoom> caption;
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            caption = LabelRoom(*label);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            caption = ButtonRoom(*button);
        } else if (const auto* box = qobject_cast<const QGroupBox*>(control)) {
            caption = GroupBoxRoom(*box);
        }
        if (caption) captions.push_back(*caption);
    }
    return captions;
}

std::optional<double> FitCaptions(QWidget& window) {
    if (AllFit(window)) return std::nullopt;
    // A font set in pixels has a point size of -1; there is then no base to scale from, and the
    // window stays as it is.
    const double base = window.font().pointSizeF();
    if (base <= 0) return std::nullopt;
    // The fonts each control was given of its own, scaled with the window's.
    std::map<QWidget*, QFont> own;
    // Collected before the first change, so that each step scales the original font; scaling the
    // current one would add up from step to step.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // A style sheet fixes its control's font when it is applied.
        if (control->testAttribute(Qt::WA_SetFont) || !control->styleSheet().isEmpty())
            own.emplace(control, control->font());
    }
    const QFont windowFont = window.font();
    const auto apply = [&](double size) {
        QFont smaller = windowFont;
        smaller.setPointSizeF(size);
        window.setFont(smaller);
        for (const auto& [control, font] : own) {
            QFont scaled = font;
            // Keeps the control's proportion to the window: at base 9 and size 8.5 a control of 12
            // points gets 12 * 8.5 / 9, about 11.33.
            scaled.setPointSizeF(font.pointSizeF() * size / base);
            control->setFont(scaled);
        }
        // The layouts measure again in the new size before anything is measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    };
    constexpr double Smallest = 6;
    // Starts at the largest half point below the base: 9 gives 8.5, and 9.3 gives ceil(18.6) / 2 -
    // 0.5 = 9. Going down from there, the first size that fits is the largest one.
    for (double size = std::ceil(base * 2) / 2 - 0.5; size > Smallest; size -= 0.5) {
        apply(size);
        if (AllFit(window)) return size;
    }
    // The last resort is taken without measuring, so captions may still be too long at the size
    // returned.
    apply(Smallest);
    return Smallest;
}
