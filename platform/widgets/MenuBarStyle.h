#pragma once

#include <QProxyStyle>

// The style of the main window's menu bar: Alt alone gives the menu bar the keyboard (arrows move
// along it, Enter runs the command, Escape leaves it), and the command under the pointer or under
// the keyboard focus shows highlighted, as the pressed one does (the desktop style alone may
// highlight a command of a menu bar only while its menu is open, and these commands open none).
class MenuBarStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override;
};
