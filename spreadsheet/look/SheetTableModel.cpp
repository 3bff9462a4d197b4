/*
 * Serves one worksheet to Qt's views without copying its cells: each request reads the sheet
 * through a borrowed pointer, and with no sheet set the model is an empty table. Qt counts rows
 * and columns from 0 and the sheet from 1, so indexes are shifted on the way in. An edit goes out
 * as a signal and leaves the sheet untouched; the view shows it once the sheet has been altered
 * and sheetChanged() called.
 */
#include "spreadsheet/look/SheetTableModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "platform/FormatSettings.h"
#include "spreadsheet/model/CellText.h"
#include "spreadsheet/model/Defaults.h"
#include "spreadsheet/model/TypedText.h"

namespace spreadsheet {

namespace {

// An explicit alignment wins; an unset or general one falls through to the second switch, where
// the value's type decides, so text goes left, a boolean to the centre and numbers and dates
// right.
Qt::Alignment horizontalAlignment(const sheet::CellFormat& format, sheet::CellValue::Type type) {
    switch (format.hAlign.value_or(AlignGeneral)) {
        case sheet::AlignLeft:
            return Qt::AlignLeft;
        case sheet::AlignCenter:
        case 7:  // centred across the selection
            return Qt::AlignHCenter;
        case sheet::AlignRight:
            return Qt::AlignRight;
        case AlignGeneral:
            break;
        default:  // fill, justify, distributed
            return Qt::AlignJustify;
    }
    switch (type) {
        case sheet::CellValue::Type::Text:
        case sheet::CellValue::Type::Empty:
            return Qt::AlignLeft;
        case sheet::CellValue::Type::Bool:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignRight;
    }
}

Qt::Alignment verticalAlignment(const sheet::CellFormat& format) {
    switch (format.vAlign.value_or(sheet::AlignBottom)) {
        case sheet::AlignTop:
            return Qt::AlignTop;
        case sheet::AlignCenter:
            return Qt::AlignVCenter;
        default:
            return Qt::AlignBottom;
    }
}

QFont cellFont(const sheet::CellFormat& format, double zoom) {
    QFont font(QString::fromUtf8(format.fontName.value_or(DefaultFontName)));
    font.setPointSizeF(format.size.value_or(DefaultFontSize) * zoom);
    font.setBold(format.bold.value_or(false));
    return font;
}

}  // namespace

QString DisplayText(const sheet::CellValue& value, const sheet::CellFormat& format) {
    return QString::fromStdString(
        sheet::FormattedCellText(value, format.numberFormat, UserFormatSettings()));
}

SheetTableModel::SheetTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// The reset makes views ask for the size again, which jumps between zero and the full grid when a
// sheet is set or taken away. The model does not own the sheet, so it must be replaced here before
// it is destroyed.
void SheetTableModel::setSheet(const sheet::Worksheet* sheet) {
    beginResetModel();
    sheet_ = sheet;
    endResetModel();
}

void SheetTableModel::sheetChanged() {
    // Without a sheet the row count is 0, and the last index below would be asked for row -1.
    if (!sheet_) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void SheetTableModel::setZoom(double zoom) {
    zoom_ = zoom;
    sheetChanged();
}

int SheetTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return sheet_ && !parent.isValid() ? sheet::Worksheet::MaxRows : 0;
}

int SheetTableModel::columnCount(const QModelIndex& parent) const {
    return sheet_ && !parent.isValid() ? sheet::Worksheet::MaxCols : 0;
}

QVariant SheetTableModel::data(const QModelIndex& index, int role) const {
    if (!sheet_ || !index.isValid()) return {};
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    // Answered before the holds() test, so an editor opened on a cell the sheet does not hold
    // still gets its text from TypedText.
    if (role == Qt::EditRole)
        return QString::fromStdString(
            sheet::TypedText(sheet_->value(row, col), UserFormatSettings()));
    if (!sheet_->holds(row, col)) return {};
    const sheet::CellFormat& format = sheet_->format(row, col);
    switch (role) {
        case Qt::DisplayRole:
            return DisplayText(sheet_->value(row, col), format);
        case Qt::FontRole:
            return cellFont(format, zoom_);
        case Qt::BackgroundRole:
            if (!format.fillColor) return {};
            // The lowest byte is red: 0x00FF8000 gives red 0, green 128, blue 255.
            return QBrush(QColor(*format.fillColor & 0xFF, (*format.fillColor >> 8) & 0xFF,
                                 (*format.fillColor >> 16) & 0xFF));
        case Qt::TextAlignmentRole:
            return int(horizontalAlignment(format, sheet_->value(row, col).type) |
                       verticalAlignment(format));
        case BordersRole:
            if (!format.hasBorders()) return {};
            return QVariantList(format.borders.begin(), format.borders.end());
        default:
            return {};
    }
}

Qt::ItemFlags SheetTableModel::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool SheetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!sheet_ || !index.isValid() || role != Qt::EditRole) return false;
    // The signal carries Qt's indexes from 0, so a receiver adds 1 to each to reach the sheet's
    // cell.
    emit typed(index.row(), index.column(), value.toString());
    return true;
}

QVariant SheetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    // Section 0 is column "A" and section 26 is "AA".
    if (orientation == Qt::Horizontal)
        return QString::fromStdString(sheet::ColumnName(section + 1));
    return section + 1;
}

}  // namespace spreadsheet
