// Births and marriages of the life events: the checks that decide them, the child of a birth, the
// spouse who marries in, and the money the rank multiplier sets on every wedding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/game_data.h"
#include "game/life_event.h"

namespace qq {

inline constexpr int kMaxChildren = 10;
inline constexpr int kMaxPartners = 10;

// Every wedding's money is scaled by the family's noble rank; unknown ranks (the royal one
// included) count as commoners.
int rankMultiplier(std::string_view rank);

// Records naming `id` as mother plus records naming `partner` as father: a couple's own children
// count twice, the partner's children with other wives once.
int coupleChildren(const GameData& gd, int mother, int partner);

// The three checks of a member's turn, in this order; each returns the event when it happened.
std::optional<LifeEvent> checkBrith(GameData& gd, int npcid);
std::optional<LifeEvent> checkMarryMan(GameData& gd, int npcid);
std::optional<LifeEvent> checkMarryWoman(GameData& gd, int npcid);

// The child of `father` and `mother`, in the family from its first day; returns its id.
int NewBrith(GameData& gd, int father, int mother);
// Finds `npcid` a partner of sex `npcsex`, settles the money, writes the chronicle line and either
// lets a woman marry out or brings the partner in.
LifeEvent NewLover(GameData& gd, int npcid, Sex npcsex);
// The record of a partner who marries in; returns the partner's id.
int NPCAdd(GameData& gd, int npcid, const std::string& Family, const std::string& name, Sex sex);

}  // namespace qq
