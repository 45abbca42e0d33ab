// What the year-close page puts up for each of the year's accounts: its words and its picture.
#pragma once

#include <string>

#include "game/life_accounts.h"

namespace qq {

struct CloseShow {
  std::string text;
  std::string picture;  // empty: the picture shown before stays
  bool operator==(const CloseShow&) const = default;
};

CloseShow closeShow(const RenownBonus& b);
CloseShow closeShow(const RoyalTaxes& t);
CloseShow closeShow(const Disasters& d);
CloseShow closeShow(const War& w);
CloseShow closeShow(const Promotion& p);
CloseShow closeShow(const RankLoss& l);
// The account of a clan gone bankrupt is never shown: the game ends instead.
CloseShow closeShow(const Account& a);

}  // namespace qq
