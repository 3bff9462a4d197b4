/*
 * Adjusts two points of the base style, the drawing of menu bar items and one style hint, and
 * passes everything else through unchanged.
 */
#include "platform/widgets/MenuBarStyle.h"

#include <QStyleOptionMenuItem>

void MenuBarStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && item && item->state & State_Selected &&
        item->state & State_Enabled) {
        // The option is const and belongs to the caller, so the sunken look is set on a copy.
        // Disabled items skip this and are never drawn as pressed.
        QStyleOptionMenuItem highlighted = *item;
        highlighted.state |= State_Sunken;
        QProxyStyle::drawControl(element, &highlighted, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

int MenuBarStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returned) const {
    if (hint == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
}
