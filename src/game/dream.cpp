/*
 * Turns an item id into an attribute and a change by arithmetic and random draws, then applies
 * that to the clan's record. Each dreamEffect call draws afresh, so sendDream draws once and uses
 * that result throughout.
 */
#include "game/dream.h"

#include <algorithm>

#include "game/limits.h"

namespace qq {

namespace {

constexpr int kAttrItems = 70;  // ids 1..70: ten per attribute
constexpr int kGreatItem = 71;  // a random attribute +50

}  // namespace

DreamEffect dreamEffect(GameData& gd, int itemId) {
  if (itemId == kFreeDream) {
    const int attr = gd.random(0, 7);
    return {attr, gd.random(-1, 2)};
  }
  if (itemId == kGreatItem) return {gd.random(0, 7), 50};
  // An unknown id yields a zero change, yet sendDream still spends the year's dream on it.
  if (itemId < 1 || itemId > kAttrItems) return {0, 0};
  // Id 37 gives attribute 3, place 7: a rise of 10 to 29.
  const int attr = (itemId - 1) / 10;
  const int place = (itemId - 1) % 10 + 1;  // 1..10 within the attribute's block
  if (place <= 4) return {attr, gd.random(-30, -10)};
  if (place == 5) return {attr, -20};
  if (place <= 9) return {attr, gd.random(10, 30)};
  return {attr, attr == Yu ? 50 : 20};
}

DreamEffect sendDream(GameData& gd, int itemId) {
  gd.DelItem(itemId);
  const DreamEffect e = dreamEffect(gd, itemId);
  FamilyRecord& f = gd.FamilyData;
  int& value = f.skill.at(static_cast<std::size_t>(e.attr));
  value = within(kRecordRanges.skill, value + e.change);
  f.makeDream = false;
  gd.requestSave();
  gd.dream_value = {e.attr, e.change};
  return e;
}

}  // namespace qq
