#pragma once

#include <QDate>
#include <QKeySequence>
#include <QPoint>
#include <QString>
#include <Qt>

class DatePicker;
class QAbstractButton;
class QAbstractItemView;
class QAction;
class QComboBox;
class QLineEdit;
class QMenuBar;
class QModelIndex;
class QWidget;

// What a user does to a control, performed through Qt Test's mouse and key events so that the
// control's own signals fire as they would for a person.

// Selects the edit's text and types `text` over it; an empty text deletes the old one.
void TypeText(QLineEdit& edit, const QString& text);
// A click on a button where a person would click it (a check box on its box or caption).
void ClickButton(QAbstractButton& button);
// A click in the middle of any other control.
void ClickWidget(QWidget& widget);
// A click at a point of a control.
void ClickWidgetAt(QWidget& widget, QPoint point);
// A file dragged from a file manager and dropped in the middle of the window.
void DropFile(QWidget& window, const QString& path);
// A click on a command that stands in a menu bar.
void ClickMenuCommand(QMenuBar& bar, QAction& action);
// Opens the combo box's list and picks the item at `index` from it.
void ChooseComboItem(QComboBox& combo, int index);
// Presses and releases each key of the sequence in turn, with its modifiers.
void PressKeys(QWidget& widget, const QKeySequence& keys);
// Types `text` over the view's current cell and commits it with Enter, as a person does: the
// first key opens the cell's edit; an empty text opens it with F2 and deletes what it holds.
void TypeIntoCell(QAbstractItemView& view, const QString& text);
// Selects the block from `first` to `last` as a person does: a click on the one, a Shift+click
// on the other.
void SelectCells(QAbstractItemView& view, const QModelIndex& first, const QModelIndex& last);
// Opens the picker's calendar, moves to `day` and confirms it with Enter.
void PickDay(DatePicker& picker, QDate day);
