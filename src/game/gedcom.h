// The clan as a GEDCOM 5.5.1 file that genealogy programs read: every person with surname, given
// name and sex, the families of parents and children, marriages, deaths with their fate text, the
// heads and the children of destiny, and the clan's name and years in the header.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/family.h"

namespace qq {

inline constexpr const char* kGedcomFile = "MYClan.ged";

// The whole file, UTF-8. Ids that name nobody are left out, so a damaged record still gives a
// file whose every reference resolves.
std::string gedcomText(const FamilyRecord& f);

// Writes MYClan.ged into `dataDir` the way every save is written (whole, or the old file stays);
// the path written, or nothing when it could not be.
std::optional<std::filesystem::path> exportGedcom(const FamilyRecord& f,
                                                  const std::filesystem::path& dataDir);

}  // namespace qq
