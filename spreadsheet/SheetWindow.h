#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <vector>

class QAction;
class QTabBar;

namespace sheet {
class Workbook;
class Worksheet;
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
class SheetWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int MinRefreshInterval = 100;  // milliseconds

    explicit SheetWindow(Application& app);

    void scheduleRefresh();
    bool refreshPending() const { return refreshPending_; }
    // Brings the caption, the tabs and the grid up to date now.
    void refresh();
    // "Quit" closes the window without asking anything.
    void closeForQuit();

    QTabBar* sheetTabs() const { return tabs_; }
    SheetGrid* grid() const { return grid_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showSheet(int index);
    void setSheet(const sheet::Worksheet* sheet);
    void applyLayout();
    void save();
    void saveAs();
    void print();
    void preview();
    void exportPdf();
    // Offers every changed workbook for saving; false when the user chose to stay.
    bool confirmClose();
    int columnPixels(double width) const;
    int rowPixels(double height) const;

    Application& app_;
    SheetTableModel* model_;
    SheetGrid* grid_;
    QTabBar* tabs_;
    // The commands on the workbook shown, enabled while there is one.
    QList<QAction*> bookActions_;
    const sheet::Workbook* shownBook_ = nullptr;
    // The row heights in points the grid's sections were last given, index row - 1.
    std::vector<double> rowHeights_;
    double digitWidth_;
    QElapsedTimer sinceRefresh_;
    bool refreshPending_ = false;
    bool quitting_ = false;
};

}  // namespace spreadsheet
