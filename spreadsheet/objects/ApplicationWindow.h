#pragma once

#include <QRect>
#include <functional>
#include <memory>

class QObject;

namespace spreadsheet {

class Application;

// The window of a visible application, as the application reaches it: the one way from the
// automation objects to a window, so that they need no widgets. The window library implements
// it (SheetWindow) and program entry installs its maker; with none installed a visible
// application shows nothing.
class ApplicationWindow {
public:
    virtual ~ApplicationWindow() = default;

    // Brings the window up to date now and shows it.
    virtual void showUpToDate() = 0;
    virtual void hideWindow() = 0;
    // Brings the window up to date soon, once for a run of changes.
    virtual void scheduleRefresh() = 0;
    // "Quit" closes the window without asking anything.
    virtual void closeForQuit() = 0;
    // Whether the window is on the screen now.
    virtual bool isShown() const = 0;
    // Offers every changed workbook for saving; false when the user chose to stay.
    virtual bool confirmClose() = 0;
    // Closes the window after confirmClose() said yes, without asking again.
    virtual void closeConfirmed() = 0;
    // The index (from 0) of the worksheet shown of the active workbook.
    virtual int shownSheet() const = 0;
    // The window's place on the screen and its zoom in percent, and both taken over from
    // another window.
    virtual QRect place() const = 0;
    virtual int zoomPercent() const = 0;
    virtual void takePlace(const QRect& place, int zoom) = 0;
    // What questions about the application's workbooks are asked over.
    virtual QObject* questionOwner() = 0;
};

// Makes the window of a visible application when it first comes up.
using WindowMaker = std::function<std::unique_ptr<ApplicationWindow>(Application& app)>;

// Installs the maker of applications' windows; an empty one leaves visible applications without
// a window. Returns the one installed before.
WindowMaker SetWindowMaker(WindowMaker maker);
// The maker installed, empty while there is none.
const WindowMaker& CurrentWindowMaker();

}  // namespace spreadsheet
