#include "spreadsheet/objects/Applications.h"

#include <algorithm>

namespace spreadsheet {

namespace {

struct Registry {
    std::vector<WeakHandle<Application>> made;
    std::vector<Handle<Application>> kept;
};

// Never destroyed: a kept application owns a window, which must not be destroyed after the
// QApplication at the program's exit.
Registry& registry() {
    static Registry* instance = new Registry;
    return *instance;
}

}  // namespace

void RegisterApplication(const Handle<Application>& app) {
    auto& made = registry().made;
    std::erase_if(made, [](const auto& weak) { return weak.expired(); });
    made.push_back(app);
}

std::vector<Handle<Application>> LiveApplications() {
    std::vector<Handle<Application>> live;
    for (const auto& weak : registry().made) {
        if (auto app = weak.lock(); app && !app->ended()) live.push_back(std::move(app));
    }
    return live;
}

void KeepApplication(Handle<Application> app) {
    auto& kept = registry().kept;
    if (std::find(kept.begin(), kept.end(), app) == kept.end()) kept.push_back(std::move(app));
}

void ReleaseApplication(const Application& app) {
    auto& kept = registry().kept;
    auto found = std::find_if(kept.begin(), kept.end(),
                              [&](const auto& held) { return held.get() == &app; });
    if (found == kept.end()) return;
    // Destroy it only after it left the list: its destructor may come back here.
    Handle<Application> last = std::move(*found);
    kept.erase(found);
}

}  // namespace spreadsheet
