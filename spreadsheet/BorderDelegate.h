#pragma once

#include <QStyledItemDelegate>

namespace spreadsheet {

// Paints a cell as usual, then its borders (SheetTableModel::BordersRole) over it.
class BorderDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace spreadsheet
