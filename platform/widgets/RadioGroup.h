#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A group box of radio buttons, one per item, laid out in columns; at most one is selected.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent);

    QStringList Items() const { return items_; }
    // The selected item, or -1 when none is.
    int ItemIndex() const;
    // Selects an item; an index that names none changes nothing.
    void SetItemIndex(int index);
    QRadioButton* Button(int index) const;

private:
    QStringList items_;
    QButtonGroup* buttons_;
};
