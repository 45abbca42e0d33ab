/*
 * Carries a petition from the draw to its effect on the clan. drawPetition picks the number,
 * drawChecks makes two attribute conditions, drawAdjustments puts the answer's bonus or penalty on
 * them, and the results of PetitionCheck::passes go to petitionSucceeds. petitionOutcome then
 * changes gd.FamilyData and the members in place. The adjustments must be drawn before passes is
 * asked, or the rows are judged with an adjust of 0. gd.random leaves out its upper bound, so
 * random(0, 2) is a coin.
 */
#include "game/petition.h"

#include <algorithm>

namespace qq {

namespace {

constexpr std::int64_t kHoldingsMax = 999;  // fields and shops, where an outcome clamps them
constexpr int kLowestRank = 1;
constexpr int kHighestLostRank = 11;  // a lost rank never stays above this

std::int64_t holdings(std::int64_t v) {
  return std::clamp<std::int64_t>(v, 0, kHoldingsMax);
}

// Every member but the head meets the same fate with a chance of 1 in 3.
template <class Fate>
void strikeMembers(GameData& gd, Fate fate) {
  for (int id : gd.choiceNPCList(1)) {
    Person& p = gd.npc(id);
    // The head is ruled out before the draw, so no random number is spent on them.
    if (!p.identity && gd.random(0, 3) == 0) fate(p);
  }
}

void shiftFitness(GameData& gd, int sign) {
  for (int id : gd.choiceNPCList(1)) {
    Person& p = gd.npc(id);
    // Each member gets a draw of their own, 10..19, and stays within their own maximum: 95 of 100
    // raised by 12 ends at 100.
    p.fitness = std::clamp(p.fitness + sign * gd.random(10, 20), 0, p.fitness_max);
  }
}

// Petitions 1..4: one calling's renown, or the rank, fitness, shops or fields beside it. True when
// the renown was drawn.
bool callingOutcome(GameData& gd, int event, bool success) {
  FamilyRecord& f = gd.FamilyData;
  const auto calling = static_cast<std::size_t>(event - 1);
  if (gd.random(0, 2) == 1) {
    if (success) {
      f.renown[calling] += gd.random(100, 1000);
    } else {
      // Officialdom falls harder than it rises.
      f.renown[calling] -= event == 1 ? gd.random(300, 800) : gd.random(100, 1000);
    }
    return true;
  }
  switch (event) {
    case 1:
      // A loss from rank 14 gives 13, which the clamp brings down to 11; a loss at rank 1 leaves
      // 1.
      f.rankLV = success ? f.rankLV + 1 : std::clamp(f.rankLV - 1, kLowestRank, kHighestLostRank);
      break;
    case 2:
      shiftFitness(gd, success ? 1 : -1);
      break;
    case 3:
      f.shop = success ? f.shop + gd.random(3, 11) : holdings(f.shop - gd.random(3, 11));
      break;
    default:
      f.field = success ? f.field + gd.random(3, 11) : holdings(f.field - gd.random(3, 11));
      break;
  }
  return false;
}

}  // namespace

std::int64_t clampHonor(std::int64_t honor) {
  return std::clamp<std::int64_t>(honor, 0, kHonorMax);
}

int drawPetition(GameData& gd) {
  return gd.FamilyData.royal() ? gd.random(6, 9) : gd.random(1, 6);
}

bool PetitionCheck::passes(const std::array<int, 7>& skill) const {
  // With a value of 37 and a threshold of 40, an adjustment of +6 gives 43 and meets ">=", while
  // -6 gives 31 and meets "<". A sum equal to the threshold meets only ">=".
  const int tested = skill.at(static_cast<std::size_t>(attr)) + adjust;
  return below ? tested < threshold : tested >= threshold;
}

std::array<PetitionCheck, 2> drawChecks(GameData& gd) {
  std::array<PetitionCheck, 2> rows;
  // The ranges 0..3 and 4..6 do not overlap, so the two rows never test the same attribute.
  rows[0].attr = gd.random(0, 4);
  rows[1].attr = gd.random(4, 7);
  // Both thresholds are drawn before either operator; joining the loops would change what a given
  // run of random numbers yields.
  for (PetitionCheck& r : rows) r.threshold = gd.random(30, 80);
  for (PetitionCheck& r : rows) r.below = gd.random(0, 2) == 1;
  return rows;
}

void drawAdjustments(GameData& gd, std::array<PetitionCheck, 2>& rows, bool yes) {
  for (PetitionCheck& r : rows) r.adjust = (yes ? 1 : -1) * gd.random(5, 20);
}

bool petitionSucceeds(GameData& gd, bool first, bool second) {
  if (first == second) return first;
  return gd.random(0, 2) == 1;
}

PetitionOutcome petitionOutcome(GameData& gd, int event, bool success) {
  FamilyRecord& f = gd.FamilyData;
  PetitionOutcome o{event, success};
  switch (event) {
    case 1:
    case 2:
    case 3:
    case 4:
      o.renown = callingOutcome(gd, event, success);
      break;
    case 5:
      if (success) {
        f.money += gd.random(5000, 20000);
        break;
      }
      strikeMembers(gd, [](Person& p) {
        p.is_dead = true;
        p.state = "因改动风水而亡";
      });
      break;
    case 6:
      if (success) {
        f.luck = std::clamp(f.luck + gd.random(5, 20), 0, 100);
        f.stability = std::clamp(f.stability + gd.random(5, 20), 0, 100);
        break;
      }
      strikeMembers(gd, [](Person& p) {
        p.is_dead = true;
        p.state = "巡游途中被刺杀";
      });
      break;
    case 7:
      if (success) {
        f.shop = holdings(f.shop + gd.random(20, 50));
        f.field = holdings(f.field + gd.random(20, 50));
        break;
      }
      f.shop = holdings(f.shop - gd.random(20, 50));
      f.field = holdings(f.field - gd.random(20, 50));
      // Money has no lower clamp here: 50000 less 100000 leaves -50000, and a royal clan below 0
      // is brought down by dynastyYear.
      f.money -= gd.random(100000, 500000);
      break;
    default:
      if (success) {
        f.shop = holdings(f.shop + gd.random(20, 50));
        f.field = holdings(f.field + gd.random(20, 50));
        break;
      }
      strikeMembers(gd, [](Person& p) { p.is_family = false; });
      // The realm's holdings are kept within bounds by either royal petition, whatever its end.
      f.shop = holdings(f.shop);
      f.field = holdings(f.field);
      break;
  }
  return o;
}

}  // namespace qq
