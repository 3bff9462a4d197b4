/*
 * Builds a grid of radio buttons and gives each one its item's index as id in a shared button
 * group, which then answers every selection and lookup.
 */
#include "platform/widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns,
                       QWidget* parent)
    : QGroupBox(caption, parent), items_(items), buttons_(new QButtonGroup(this)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_->addButton(button, int(i));
        // Rows fill from left to right: with 3 columns, item 4 lands in row 1, column 1. A count
        // of 0 would divide by zero.
        layout->addWidget(button, int(i) / columns, int(i) % columns);
    }
}

int RadioGroup::ItemIndex() const {
    return buttons_->checkedId();
}

void RadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* button = buttons_->button(index)) button->setChecked(true);
}

QRadioButton* RadioGroup::Button(int index) const {
    return static_cast<QRadioButton*>(buttons_->button(index));
}
