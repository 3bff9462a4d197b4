/*
 * Turns an exception that escaped a handler into a message shown through the current Interaction,
 * so that RunGuarded can return normally to its caller.
 */
#include "platform/ErrorReport.h"

#include <new>

#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Interaction.h"

QString ErrorReportText(std::string_view message) {
    QString text = DecodeBytes(message);
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') text += u'.';
    return text;
}

void ReportCurrentException() {
    std::string message;
    try {
        // Rethrowing lets the catch clauses sort the current exception by type; with none being
        // handled, this would end the program.
        throw;
    } catch (const Exception& error) {
        message = error.Message();
    } catch (const std::bad_alloc&) {
        message = "Недостаточно памяти для этого действия.";
    } catch (...) {
    }
    CurrentInteraction().ShowError(ErrorReportText(message));
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        ReportCurrentException();
    }
}
