#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <map>
#include <vector>

#include "spreadsheet/objects/ApplicationWindow.h"

class QAction;
class QLabel;
class QLineEdit;
class QTabBar;

namespace sheet {
class Workbook;
class Worksheet;
struct CellRange;
struct EditStep;
}  // namespace sheet

namespace spreadsheet {

class Application;
class SheetGrid;
class SheetTableModel;

// The window of a visible application: its active workbook with one tab per worksheet and a
// grid showing the values and formats, following the workbook's changes. Changes are
// coalesced: the first marks the view stale and schedules one refresh, at the next turn of the
// event loop but no sooner than MinRefreshInterval after the last one, so a run of puts costs
// no redraw each, even for a client that lets the event loop turn between its puts.
// The user edits the cells shown: each edit is a step of the workbook's (sheet::Workbook::apply),
// made by the core's edit functions and undone and redone there; the window shows the result at
// once. The window opens inside the screen's available area; Ctrl+PgDn and Ctrl+PgUp turn to the
// next and the previous worksheet. Above the grid the cell bar shows the current cell's reference
// and its whole content as typed, edited there too; below it the status bar shows the count and
// the sum of the selected numbers. Ctrl+F opens the find bar above the grid: Enter, F3 or
// «Далее» go to the next cell that holds its text, across every sheet. Ctrl with the wheel,
// Ctrl++ and Ctrl+− zoom the grid from 50 to 200 %, each window on its own.
class SheetWindow : public QMainWindow, public ApplicationWindow {
    Q_OBJECT

public:
    static constexpr int MinRefreshInterval = 100;  // milliseconds
    // The zoom's limits and step, in percent.
    static constexpr int MinZoom = 50;
    static constexpr int MaxZoom = 200;
    static constexpr int ZoomStep = 10;

    explicit SheetWindow(Application& app);

    void showUpToDate() override;
    void hideWindow() override { hide(); }
    void scheduleRefresh() override;
    bool refreshPending() const { return refreshPending_; }
    // Brings the caption, the tabs and the grid up to date now.
    void refresh();
    void closeForQuit() override;
    bool isShown() const override { return isVisible(); }
    bool confirmClose() override;
    void closeConfirmed() override;
    int shownSheet() const override;
    QRect place() const override { return geometry(); }
    int zoomPercent() const override { return zoom_; }
    void takePlace(const QRect& place, int zoom) override;
    QObject* questionOwner() override { return this; }

    QTabBar* sheetTabs() const { return tabs_; }
    QLineEdit* cellEdit() const { return cellEdit_; }
    QWidget* findBar() const { return findBar_; }
    int zoom() const { return zoom_; }
    // Zooms to `percent`, kept within MinZoom to MaxZoom.
    void setZoom(int percent);
    SheetGrid* grid() const { return grid_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showSheet(int index);
    // Shows the worksheet `delta` tabs on from the current one, staying within the tabs.
    void turnSheet(int delta);
    // Sizes and places the window inside the available area of its screen.
    void placeOnScreen();
    // The workbook shown, and the index of its worksheet shown; nullptr while there is none.
    sheet::Workbook* editedBook() const;
    // The cells the user selected, rows and columns from 1.
    std::vector<sheet::CellRange> selectedRanges() const;
    void enterText(int row, int col, const QString& text);
    void apply(sheet::EditStep step);
    void clearSelection();
    // The selection's bounding block, rows and columns from 1.
    sheet::CellRange selectedBlock() const;
    // The block on the system clipboard as tab-separated text and as HTML.
    void copy();
    void cut();
    // Tab-separated text from the clipboard typed into the cells from the selection's first.
    void paste();
    void undo();
    void redo();
    // Shows the cells an undo or a redo changed, selected.
    void showStep(const sheet::EditStep& step);
    // The cell bar: the current cell's reference and content, unless the user is editing it.
    void showCurrentCell();
    void commitCellEdit();
    void cancelCellEdit();
    // The status bar: the selected numbers' count and sum.
    void showSelectionSummary();
    void openFindBar();
    void closeFindBar();
    // Goes to the next cell after the current one that holds the find bar's text, or says that
    // none does.
    void findNext();
    void setSheet(const sheet::Worksheet* sheet);
    void applyLayout();
    void save();
    void saveAs();
    void print();
    void preview();
    void exportPdf();
    int columnPixels(double width) const;
    int rowPixels(double height) const;
    // A column the user dragged to `pixels` wide: the shown sheet's "ColumnWidth" becomes the
    // characters of the default font it shows, in hundredths, as a width put there would.
    void columnDragged(int col, int pixels);

    Application& app_;
    SheetTableModel* model_;
    SheetGrid* grid_;
    QTabBar* tabs_;
    QLabel* cellReference_;
    QLineEdit* cellEdit_;
    QLabel* selectionSummary_;
    QWidget* findBar_;
    QLineEdit* findEdit_;
    QLabel* findStatus_;
    // The commands on the workbook shown, enabled while there is one.
    QList<QAction*> bookActions_;
    QAction* undoAction_;
    QAction* redoAction_;
    const sheet::Workbook* shownBook_ = nullptr;
    // The row heights in points the grid's sections were last given, index row - 1.
    std::vector<double> rowHeights_;
    // The column widths the grid's sections were last given.
    std::map<int, double> widthsShown_;
    // While the window sizes the grid's sections itself, a resized column is no user's drag.
    bool layingOut_ = false;
    double digitWidth_;
    int zoom_ = 100;
    QLabel* zoomLevel_;
    QElapsedTimer sinceRefresh_;
    bool refreshPending_ = false;
    bool quitting_ = false;
    bool confirmed_ = false;
};

// The maker of SheetWindows for visible applications: program entry and tetrad-drive install it
// (SetWindowMaker), the batch mode never does.
WindowMaker SheetWindows();
// The window of the application, if it shows one.
SheetWindow* SheetWindowOf(const Application& app);

}  // namespace spreadsheet
