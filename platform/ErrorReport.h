#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include <QString>

// The application's standard error report, for an error that left an event handler.

// The report's text: the message as shown (see CodePage.h), with a full stop appended unless the
// message is empty or its last byte sorts at or before ".".
QString ErrorReportText(std::string_view message);

// Shows the report for the exception being handled; call it only inside a catch block. Memory
// that ran out (std::bad_alloc) is reported as «Недостаточно памяти для этого действия.»; any
// other error not derived from Exception with an empty message.
void ReportCurrentException();

// Runs a handler; an error leaving it is reported, and the program goes on.
void RunGuarded(const std::function<void()>& handler);

// A handler to connect to a Qt signal, its errors reported where it returns. Qt's widget
// libraries are built without exception support: an error must not unwind through their event
// dispatch, which would skip its clean-up and leak.
template <class Handler>
auto Guarded(Handler handler) {
    return [handler = std::move(handler)] { RunGuarded(handler); };
}
