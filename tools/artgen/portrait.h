// Portrait part images. Every part of one sex and stage is drawn on the same transparent canvas,
// in place, so the portrait widget stacks them all at one origin in face::kStackOrder.
#pragma once

#include "paint.h"

namespace qq::art {

enum class Looks { Any, Good, Bad };

// sex 0 man, 1 woman; stage 0 child, 1 youth, 2 middle age, 3 old; part as face::Part;
// n counts from 1. Looks matters only for the youth eyes and mouths.
void drawPart(Canvas& cv, int sex, int stage, int part, int n, Looks looks);

}  // namespace qq::art
