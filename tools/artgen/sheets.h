// Contact sheets for looking at the art: portraits composed exactly as the game composes them.
#pragma once

#include <filesystem>

namespace qq::art {

// Reads the pictures back from the resource tree res and writes portraits.png, hair.png (every
// stage and sex in every hair tint) and events.png into dir. Throws std::runtime_error when a
// picture is missing.
void writeSheets(const std::filesystem::path& res, const std::filesystem::path& dir);

}  // namespace qq::art
