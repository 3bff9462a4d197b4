#pragma once

#include <filesystem>
#include <string>

// The bytes of a hostile file of tests/fixtures/hostile/, unpacked: `name` without ".gz".
std::string HostileFixture(const std::string& name);

// Writes the hostile file `name` unpacked into `folder` under the same name; its path.
std::filesystem::path WriteHostileFixture(const std::filesystem::path& folder,
                                          const std::string& name);
