/*
 * Describes a control in one line built from its text, its enabled state and extras such as an
 * index. The control's class is found by trying casts in turn, the first match deciding what is
 * shown, and a widget of no listed class gives its window title.
 */
#include "drive/ControlDescription.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include "platform/Escape.h"
#include "platform/widgets/RadioGroup.h"

namespace {

std::string Escaped(const QString& text) {
    return EscapeLine(text.toStdString());
}

std::string Flag(bool on) {
    return on ? "1" : "0";
}

}  // namespace

std::string DescribeControl(const std::string& name, const QObject& control) {
    QString text;
    std::string extra;
    bool enabled = true;
    if (const auto* action = qobject_cast<const QAction*>(&control)) {
        text = action->text();
        enabled = action->isEnabled();
    } else {
        // What is not an action must be a widget: this cast is unchecked, so no other kind of
        // QObject may be passed in.
        const auto& widget = static_cast<const QWidget&>(control);
        enabled = widget.isEnabled();
        if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
            text = combo->currentText();
            // With Fast and Slow in the list and the first selected, the extras are index=0
            // items=Fast|Slow; with nothing selected the index is -1.
            extra = " index=" + std::to_string(combo->currentIndex()) + " items=";
            for (int i = 0; i < combo->count(); ++i) {
                if (i > 0) extra += '|';
                extra += Escaped(combo->itemText(i));
            }
        } else if (const auto* group = qobject_cast<const RadioGroup*>(&widget)) {
            const int index = group->ItemIndex();
            // With no item selected the index is negative; the text then stays empty and the list
            // is not read.
            if (index >= 0) text = group->Items()[index];
            extra = " index=" + std::to_string(index);
        } else if (const auto* box = qobject_cast<const QCheckBox*>(&widget)) {
            // A check box is also a QAbstractButton, so it has to be tested before the general
            // button, or its checked state would be lost.
            text = box->text();
            extra = " checked=" + Flag(box->isChecked());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
            text = button->text();
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
            text = edit->text();
        } else if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
            text = label->text();
        } else if (const auto* groupBox = qobject_cast<const QGroupBox*>(&widget)) {
            text = groupBox->title();
        } else if (const auto* spinBox = qobject_cast<const QAbstractSpinBox*>(&widget)) {
            // Date and time editors derive from QAbstractSpinBox too, so they are described here
            // by the text they show.
            text = spinBox->text();
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) {
            // A bar without tabs has index -1, for which tabText returns an empty string.
            text = tabs->tabText(tabs->currentIndex());
            extra = " index=" + std::to_string(tabs->currentIndex());
        } else {
            text = widget.windowTitle();
        }
    }
    return name + " text=" + Escaped(text) + " enabled=" + Flag(enabled) + extra;
}
