// Values a store file may hold that the rules never produce. A file whose checksum is right can
// still carry them (an earlier version's fault, an edited file): each value with one sound repair
// is put right here, where the file is decoded, so no rule or page meets it; anything else makes
// the file unusable, and it is set aside like a damaged one.
#pragma once

#include "game/family.h"
#include "game/stored_state.h"

namespace qq::saves {

// The number of values repaired (out-of-range numbers clamped into their range, relatives and
// heads that name no person made nobody), or -1 when the record cannot be used at all.
int repairRecord(FamilyRecord& f);
int repairTargets(EventTargets& ev);

}  // namespace qq::saves
