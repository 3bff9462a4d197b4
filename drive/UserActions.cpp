/*
 * Carries out single user actions on Qt widgets, mostly as synthetic key and mouse events, so that
 * the widgets' own handlers and signals run as they would for a person. The events are delivered
 * synchronously: a click that opens a modal dialog returns only after the dialog closes. Nothing
 * here checks that a target is visible or unblocked, which is left to the caller.
 */
#include "drive/UserActions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QUrl>

#include "platform/widgets/DatePicker.h"

namespace {

// Where a click on a check box or radio button counts: its box and its caption.
QPoint ButtonClickPoint(QAbstractButton& button) {
    // A check box or radio button stretched by its layout ignores clicks in the empty space beside
    // its caption, where its centre may lie. The style supplies the area that counts; other
    // buttons take a click in their centre.
    const bool isCheckBox = qobject_cast<QCheckBox*>(&button) != nullptr;
    if (!isCheckBox && !qobject_cast<QRadioButton*>(&button)) return button.rect().center();
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    const QRect area = button.style()->subElementRect(
        isCheckBox ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect, &option,
        &button);
    return area.center();
}

}  // namespace

void TypeText(QLineEdit& edit, const QString& text) {
    // Selecting everything makes the first typed character replace the old text. An empty text
    // types nothing, so it needs the Delete key instead.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(&edit, Qt::Key_Delete);
        return;
    }
    // Going by code points keeps a character outside the 16-bit range in one key event. Qt numbers
    // letter keys by their capitals, so "a" is sent as Key_A with the text "a".
    for (char32_t character : text.toUcs4()) {
        const QString typed = QString::fromUcs4(&character, 1);
        const auto key = static_cast<Qt::Key>(QChar::toUpper(character));
        QTest::sendKeyEvent(QTest::Click, &edit, key, typed, Qt::NoModifier);
    }
}

void ClickButton(QAbstractButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, ButtonClickPoint(button));
}

void ClickWidget(QWidget& widget) {
    QTest::mouseClick(&widget, Qt::LeftButton);
}

void ClickWidgetAt(QWidget& widget, QPoint point) {
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, point);
}

void DropFile(QWidget& window, const QString& path) {
    QMimeData data;
    // A relative path is resolved against the process's current directory.
    data.setUrls({QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())});
    const QPoint middle = window.rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    // As in a real drag, a window that refuses the enter event never gets the drop.
    if (!enter.isAccepted()) return;
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
}

void ClickMenuCommand(QMenuBar& bar, QAction& action) {
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, bar.actionGeometry(&action).center());
}

void ChooseComboItem(QComboBox& combo, int index) {
    combo.showPopup();
    QAbstractItemView& list = *combo.view();
    // Hovering an item makes it the list's current one, as the mouse would.
    list.setCurrentIndex(combo.model()->index(index, combo.modelColumn(), combo.rootModelIndex()));
    // Return in the open list commits the current item, as a user's choice would.
    QTest::keyClick(&list, Qt::Key_Return);
}

void PressKeys(QWidget& widget, const QKeySequence& keys) {
    for (int i = 0; i < keys.count(); ++i)
        QTest::keyClick(&widget, keys[i].key(), keys[i].keyboardModifiers());
}

namespace {

// The edit a view opened on its current cell, if one is open.
QLineEdit* OpenCellEdit(QAbstractItemView& view) {
    for (QLineEdit* edit : view.findChildren<QLineEdit*>()) {
        if (edit->isVisible()) return edit;
    }
    return nullptr;
}

}  // namespace

void TypeIntoCell(QAbstractItemView& view, const QString& text) {
    // With no characters to start an edit, F2 opens one on the cell, TypeText clears it, and the
    // Return below commits the empty text.
    if (text.isEmpty()) {
        QTest::keyClick(&view, Qt::Key_F2);
        if (QLineEdit* edit = OpenCellEdit(view)) TypeText(*edit, text);
    }
    for (char32_t character : text.toUcs4()) {
        // Looked up again for each character: with "12" the view gets "1" and opens its edit,
        // which then receives "2".
        QWidget* target = OpenCellEdit(view);
        if (!target) target = &view;
        const auto key = static_cast<Qt::Key>(QChar::toUpper(character));
        QTest::sendKeyEvent(QTest::Click, target, key, QString::fromUcs4(&character, 1),
                            Qt::NoModifier);
    }
    if (QLineEdit* edit = OpenCellEdit(view)) QTest::keyClick(edit, Qt::Key_Return);
    // The edit commits at the next turn of the event loop.
    QCoreApplication::processEvents();
}

void SelectCells(QAbstractItemView& view, const QModelIndex& first, const QModelIndex& last) {
    // Scrolling comes before each click, because the click must land inside the viewport. The
    // Shift click extends the selection from the first cell.
    view.scrollTo(first);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                      view.visualRect(first).center());
    view.scrollTo(last);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      view.visualRect(last).center());
}

void PickDay(DatePicker& picker, QDate day) {
    // F4 brings up the calendar. The day is set on it directly, and Return in its inner view
    // confirms the choice.
    QTest::keyClick(&picker, Qt::Key_F4);
    QCalendarWidget& calendar = *picker.calendarWidget();
    calendar.setSelectedDate(day);
    QTest::keyClick(calendar.findChild<QAbstractItemView*>(), Qt::Key_Return);
}
