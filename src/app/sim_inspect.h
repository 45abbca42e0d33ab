// What a data folder holds, as the game would find it: each store file read and decoded the way
// the game reads it, and every name in the folder. The kill runs judge a folder by this after
// every kill, without starting a game that would write to it.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace qq::sim {

nlohmann::ordered_json inspectFolder(const std::filesystem::path& dir);

}  // namespace qq::sim
