#pragma once

#include <memory>
#include <vector>

#include "spreadsheet/objects/Application.h"

namespace spreadsheet {

// The component's record of its applications, in the order they were made.
void RegisterApplication(const Handle<Application>& app);
// The applications that run now (made, not ended, held by a client or kept), oldest first.
std::vector<Handle<Application>> LiveApplications();

// The component holds a visible application, so that it lives on without clients.
void KeepApplication(Handle<Application> app);
// Drops that hold; the application ends here when no client holds it either.
void ReleaseApplication(const Application& app);

}  // namespace spreadsheet
