// Portrait part images. Every part of one sex and stage is drawn on the same transparent canvas,
// in place, so the portrait widget stacks them all at one origin in face::kStackOrder.
#pragma once

#include <optional>

#include "game/terms.h"
#include "paint.h"

namespace qq::art {

// sex 0 man, 1 woman; stage 0 child, 1 youth, 2 middle age, 3 old; part as face::Part;
// n counts from 1. Looks are given only for the youth eyes and mouths, which come in both.
void drawPart(Canvas& cv, int sex, int stage, int part, int n, std::optional<Looks> looks);

}  // namespace qq::art
