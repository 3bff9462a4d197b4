#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Exception.h"

// The message of the error that `save`, saving to `path`, raises; a test failure when it raises
// none.
inline std::string SaveFailure(const std::string& path, const std::function<void()>& save) {
    try {
        save();
    } catch (const EOleException& error) {
        return error.Message();
    }
    ADD_FAILURE() << "saving to " << path << " did not fail";
    return {};
}
