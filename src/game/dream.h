// Dream guidance: the effect of every dream the ancestral spirit can send to the head, and the
// sending itself (the item used up, the attribute moved, the year's dream spent). The two dream
// pages only show what happens here.
#pragma once

#include "game/game_data.h"

namespace qq {

inline constexpr int kFreeDream = 0;  // the dream that costs no item

// Which attribute a dream moves and by how much, before the attribute is clamped.
struct DreamEffect {
  int attr = 0;
  int change = 0;
};

// Items 1..70 come in blocks of ten, one per attribute: four that lower it by 11..30, one that
// lowers it by 20, four that raise it by 10..29 and one that raises it by 20 (欲's last one by 50).
// Item 71 raises an attribute drawn at random by 50; the free dream moves a random attribute by -1,
// 0 or +1; any other id does nothing.
DreamEffect dreamEffect(GameData& gd, int itemId);

// Sends the dream of `itemId` (kFreeDream or an item the clan holds): the item leaves the list, the
// attribute moves within 0..100, the year's dream is spent, `dream_value` keeps the effect as drawn
// for the result page, and the record is saved.
DreamEffect sendDream(GameData& gd, int itemId);

}  // namespace qq
