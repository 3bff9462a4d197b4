/*
 * Keeps one window maker for the whole process in a function-local static, which starts empty and
 * is swapped whole.
 */
#include "spreadsheet/objects/ApplicationWindow.h"

#include <utility>

namespace spreadsheet {

namespace {

WindowMaker& installed() {
    static WindowMaker maker;
    return maker;
}

}  // namespace

WindowMaker SetWindowMaker(WindowMaker maker) {
    return std::exchange(installed(), std::move(maker));
}

const WindowMaker& CurrentWindowMaker() {
    return installed();
}

}  // namespace spreadsheet
