#pragma once

#include <QAbstractTableModel>

#include "spreadsheet/model/Worksheet.h"

namespace spreadsheet {

// One worksheet as the window's grid shows it: the values as a spreadsheet shows them in their
// number formats, the fonts, fill colours and alignments; the borders under BordersRole. Its
// cells are edited as typed text (sheet::TypedText): what the user types comes out as typed(),
// for the window to put into the workbook.
class SheetTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The four line styles (left, right, top, bottom) of a cell with borders, as a QVariantList.
    static constexpr int BordersRole = Qt::UserRole + 1;

    explicit SheetTableModel(QObject* parent = nullptr);

    const sheet::Worksheet* sheet() const { return sheet_; }
    void setSheet(const sheet::Worksheet* sheet);
    // The worksheet changed: the views fetch what they show anew.
    void sheetChanged();
    // The scale of the fonts shown, 1 for their own size.
    void setZoom(double zoom);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The user typed `text` into the cell (row and column from 0).
    void typed(int row, int col, const QString& text);

private:
    const sheet::Worksheet* sheet_ = nullptr;
    double zoom_ = 1;
};

// A cell's value as the grid and the printed pages show it: numbers in the cell's number format
// where it is a common one and in the general format otherwise, dates in the short date format,
// all with the user's settings.
QString DisplayText(const sheet::CellValue& value, const sheet::CellFormat& format);

}  // namespace spreadsheet
