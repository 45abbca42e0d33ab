// Props and motifs from which the event pictures and the big screens are composed.
#pragma once

#include "paint.h"

namespace qq::art {

// Landscape.
void mist(Canvas& cv, double y, double h, Col c);
// The Rng comes in by reference, so a part that draws more or fewer numbers than before also
// shifts whatever its scene places at random afterwards.
void ripples(cairo_t* cr, Rng& rng, double x, double y, double w, double h, Col c);
void leaf(cairo_t* cr, double x, double y, double w, double len, double ang, Col c);
// The winter scene calls this straight after hills() with the same base line, amplitude, frequency
// and seed, for example 220, 90, 0.006 and 41. Change one call and the other must follow, or the
// snow no longer lies along its ridge.
void snowRidges(Canvas& cv, double baseY, double amp, double freq, std::uint32_t seed);
void pine(cairo_t* cr, double x, double footY, double h, bool snow);
void hut(cairo_t* cr, double x, double groundY, double s);
void roofInFlood(cairo_t* cr, double x, double waterY, double s);
// Bands are layered by call order: the disaster scene paints one behind the drowned roofs and four
// in front of them.
void waveBand(cairo_t* cr, Rng& rng, double y, double amp, Col body, Col foam);
void smoke(cairo_t* cr, Rng& rng, double x, double y, double h);
void sunRays(cairo_t* cr, double x, double y, double r, Col c);
void woodFloor(Canvas& cv, Col c);

// Plants and creatures.
void lotusLeaf(cairo_t* cr, double x, double y, double r, Rng& rng);
void lotusFlower(cairo_t* cr, double x, double y, double r, bool open);
void mapleLeaf(cairo_t* cr, double x, double y, double r, double ang, Col c);
void sheaf(cairo_t* cr, double x, double y, double s);
void swallow(cairo_t* cr, double x, double y, double s);
void goose(cairo_t* cr, double x, double y, double s);
void crane(cairo_t* cr, double x, double y, double s);
void crow(cairo_t* cr, double x, double y, double s);
void bamboo(cairo_t* cr, Rng& rng, double x, double footY, double h, Col c);

// Rooms and things.
void hallInterior(Canvas& cv, Col wall, Col dark);
void tablet(cairo_t* cr, double x, double y, double s);
void candle(cairo_t* cr, double x, double footY, double s, Col wax);
void lantern(cairo_t* cr, double x, double topY, double s);
void familySeal(cairo_t* cr, double x, double y, double s);
void book(cairo_t* cr, double x, double y, double ang);
void writingBrush(cairo_t* cr, double x, double y, double ang);
void abacus(cairo_t* cr, double x, double y, double ang);
void coinString(cairo_t* cr, double x, double y);
void coin(cairo_t* cr, double x, double y, double r);
void ingot(cairo_t* cr, double x, double y, double s);
void woodenSword(cairo_t* cr, double x, double y, double ang);
// The first birthday passes true for the child on the mat, the birth scene false for the newborn
// in the cradle.
void baby(cairo_t* cr, double x, double y, double s, bool awake);
void foldingScreen(Canvas& cv, bool plum);
void hairpinLarge(cairo_t* cr, double x, double y, double ang, double s);
void capOfAge(cairo_t* cr, double x, double y, double s);
// The ceremony hands the same flag to this and to foldingScreen(), so the tray and the screen
// always match the person being honoured.
void trayWithGifts(cairo_t* cr, double x, double y, bool hairpins);
void paperCutBorder(cairo_t* cr, double w, double h, Col c);
void doubleHappiness(cairo_t* cr, double x, double y, double size, Col c, Col rim);
void ledger(cairo_t* cr, double x, double y, Rng& rng);
void inkStone(cairo_t* cr, double x, double y);
void edict(cairo_t* cr, double x, double y, Rng& rng);
void officialHat(cairo_t* cr, double x, double y, double s);
void army(cairo_t* cr, Rng& rng, double ridgeY, double count);
void banner(cairo_t* cr, double x, double y, double s, Col c);
void incenseBurner(cairo_t* cr, double x, double y, double s, Rng& rng);

}  // namespace qq::art
