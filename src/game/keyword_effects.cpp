/*
 * Turns the result of a yearly target into changes on the family record. A member's working
 * attributes are derived from the clan's, the target is checked against them, the result and the
 * target's flags pick an index, and that index selects a row of one constant table saying what
 * changes and by how much. `playTurn` runs these steps in that order and applies each index before
 * choosing the next. Nothing is kept here between calls: the state lives in the game data and the
 * person passed in.
 */
#include "game/keyword_effects.h"

#include <algorithm>
#include <string_view>

#include "game/limits.h"

namespace qq::keywords {

namespace {

enum class What { Nothing, Money, Field, Shop, Renown, Fitness, Stability, Luck, Death, Expel };

// A row's position in the table is its outcome index. `chooseOutcome` draws from ranges of
// positions, so a row inserted or moved changes what those ranges mean.
struct Outcome {
  std::string_view label;
  What what;
  // Signed, and 0 for rows that change no number.
  int amount;      // the change
  // Read only for renown rows; the others carry a 0 that means nothing.
  int calling;     // renown index 0..3
  // Set only for outcome 37: with 50 in hand it leaves -150, while outcome 16 stops at 0.
  bool moneyDebt;  // money may fall below 0
};

// Also the limit of debt, when negated.
constexpr std::int64_t kMoneyMax = 99999999;

// The callings lowered by 19, 21, 23 and 25 lose 15, as their labels say: a failure weighs as much
// as the matching success of 5, 7, 9 and 11 gains, and a label never misstates what happened.
// Outcome 4 raises the officialdom renown for every member, also as its label says.
// A table fixed at compile time: every outcome applied reads it, with no guard of a first use.
constexpr std::array<Outcome, kOutcomes> kTable = {{
    {"", What::Nothing, 0, 0, false},                  // 0
    {"财产+10", What::Money, 10, 0, false},            // 1
    {"财产+100", What::Money, 100, 0, false},          // 2
    {"田地+1", What::Field, 1, 0, false},              // 3
    {"仕途声望+5", What::Renown, 5, Shi, false},       // 4
    {"仕途声望+15", What::Renown, 15, Shi, false},     // 5
    {"武道声望+5", What::Renown, 5, Wu, false},        // 6
    {"武道声望+15", What::Renown, 15, Wu, false},      // 7
    {"商道声望+5", What::Renown, 5, Shang, false},     // 8
    {"商道声望+15", What::Renown, 15, Shang, false},   // 9
    {"隐者声望+5", What::Renown, 5, Yin, false},       // 10
    {"隐者声望+15", What::Renown, 15, Yin, false},     // 11
    {"店铺+1", What::Shop, 1, 0, false},               // 12
    {"体力+1", What::Fitness, 1, 0, false},            // 13
    {"体力+3", What::Fitness, 3, 0, false},            // 14
    {"财产-10", What::Money, -10, 0, false},           // 15
    {"财产-100", What::Money, -100, 0, false},         // 16
    {"田地-1", What::Field, -1, 0, false},             // 17
    {"仕途声望-5", What::Renown, -5, Shi, false},      // 18
    {"仕途声望-15", What::Renown, -15, Shi, false},    // 19
    {"武道声望-5", What::Renown, -5, Wu, false},       // 20
    {"武道声望-15", What::Renown, -15, Wu, false},     // 21
    {"商道声望-5", What::Renown, -5, Shang, false},    // 22
    {"商道声望-15", What::Renown, -15, Shang, false},  // 23
    {"隐者声望-5", What::Renown, -5, Yin, false},      // 24
    {"隐者声望-15", What::Renown, -15, Yin, false},    // 25
    {"店铺-1", What::Shop, -1, 0, false},              // 26
    {"体力-1", What::Fitness, -1, 0, false},           // 27
    {"体力-3", What::Fitness, -3, 0, false},           // 28
    {"", What::Nothing, 0, 0, false},                  // 29
    {"体力+2", What::Fitness, 2, 0, false},            // 30
    {"体力+10", What::Fitness, 10, 0, false},          // 31
    {"体力-2", What::Fitness, -2, 0, false},           // 32
    {"体力-4", What::Fitness, -4, 0, false},           // 33
    {"体力-6", What::Fitness, -6, 0, false},           // 34
    {"体力-20", What::Fitness, -20, 0, false},         // 35
    {"意外死亡", What::Death, 0, 0, false},            // 36
    {"财产-200", What::Money, -200, 0, true},          // 37
    {"被家族除名", What::Expel, 0, 0, false},          // 38
    {"社会稳定+1", What::Stability, 1, 0, false},      // 39
    {"社会稳定+2", What::Stability, 2, 0, false},      // 40
    {"社会稳定+3", What::Stability, 3, 0, false},      // 41
    {"真龙之气+1", What::Luck, 1, 0, false},           // 42
    {"真龙之气+2", What::Luck, 2, 0, false},           // 43
    {"真龙之气+3", What::Luck, 3, 0, false},           // 44
    {"社会稳定-1", What::Stability, -1, 0, false},     // 45
    {"社会稳定-2", What::Stability, -2, 0, false},     // 46
    {"社会稳定-3", What::Stability, -3, 0, false},     // 47
    {"真龙之气-1", What::Luck, -1, 0, false},          // 48
    {"真龙之气-2", What::Luck, -2, 0, false},          // 49
    {"真龙之气-3", What::Luck, -3, 0, false},          // 50
    {"体力+10", What::Fitness, 10, 0, false},          // 51
    {"意外死亡", What::Death, 0, 0, false},            // 52
    {"真龙之气+6", What::Luck, 6, 0, false},           // 53
    {"抛家弃族", What::Expel, 0, 0, false},            // 54
}};

struct GiftShift {
  std::string_view gift;
  int attr;
};
constexpr std::array<GiftShift, 7> kGifts = {{
    {"无私", Tan},
    {"平和", Chen},
    {"清明", Chi},
    {"仁爱", Hen},
    {"公平", Ai},
    {"善良", E},
    {"满足", Yu},
}};

// The checked access throws on an index outside the table; a negative one becomes a huge unsigned
// value and throws too.
const Outcome& outcome(int index) {
  return kTable.at(static_cast<std::size_t>(index));
}

// Out of line: a member leaves the clan rarely, and building the fate's text there would make
// every other outcome save and restore the registers it needs.
[[gnu::noinline, gnu::cold]] void removeMember(Person& p, What what, const TargetEntry& ev) {
  if (what == What::Death) {
    p.is_dead = true;
    p.state = "因" + ev.Txt + "而亡";
  } else {
    // Both flags change together here, while a death leaves them as they were; `playTurn`
    // therefore tests death and lost membership separately.
    p.is_family = false;
    p.apart = true;
    p.state = "因" + ev.Txt + "而除族";
  }
}

void shift(std::array<int, 7>& s, int attr, int by) {
  auto& v = s[static_cast<std::size_t>(attr)];
  // The sum is clamped, not the step: 3 lowered by 5 gives 0, so part of a shift can be lost at
  // either end.
  v = std::clamp(v + by, 0, 99);
}

}  // namespace

void applyOutcome(GameData& gd, Person& p, int index, const TargetEntry& ev) {
  const Outcome& o = outcome(index);
  FamilyRecord& f = gd.FamilyData;
  switch (o.what) {
    case What::Nothing:
      break;
    case What::Money:
      f.money =
          std::clamp<std::int64_t>(f.money + o.amount, o.moneyDebt ? -kMoneyMax : 0, kMoneyMax);
      break;
    case What::Field:
      f.field = std::clamp<std::int64_t>(f.field + o.amount, 0, 99);
      break;
    case What::Shop:
      f.shop = std::clamp<std::int64_t>(f.shop + o.amount, 0, 99);
      break;
    case What::Renown:
      f.renown[static_cast<std::size_t>(o.calling)] += o.amount;
      break;
    case What::Fitness:
      // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined
      // when its bounds are reversed.
      p.fitness = std::clamp(p.fitness + o.amount, 0, std::max(0, p.fitness_max));
      break;
    case What::Stability:
      f.stability = within(kRecordRanges.stability, f.stability + o.amount);
      break;
    case What::Luck:
      f.luck = within(kRecordRanges.luck, f.luck + o.amount);
      break;
    case What::Death:
    case What::Expel:
      removeMember(p, o.what, ev);
      break;
  }
}

std::string_view outcomeLabel(int index) {
  return outcome(index).label;
}

// Answers from the index alone, without touching a record: true for 36, 38, 52 and 54.
bool removesMember(int index) {
  const What w = outcome(index).what;
  return w == What::Death || w == What::Expel;
}

// The upper bound of `random` is exclusive, as its use for table indices shows. Later picks
// overwrite earlier ones, so expulsion wins when a target carries both flags. The base draw is
// made even if it is then replaced; skipping it would change the number of draws taken.
int chooseOutcome(GameData& gd, const Person& p, int age, bool good, const TargetEntry& ev) {
  const bool grown = age >= kGrownAge;
  const bool deadly = grown && ev.die == 1;
  // A blessing shields from expulsion only; the deadly pick ignores it.
  const bool expelling = grown && ev.del == 1 && !p.bless;
  int index;
  // Royal standing is tested first, so in a royal clan the member's aptitude has no say in the
  // ranges.
  if (gd.FamilyData.royal()) {
    index = good ? gd.random(39, 45) : gd.random(45, 51);
    if (deadly) index = 52;
    if (expelling) index = 54;
  } else if (p.talent.aptitude == kDestiny) {
    index = good ? gd.random(42, 45) : gd.random(48, 50);
    if (deadly) index = good ? 52 : 51;
    if (expelling) index = good ? 54 : 53;
  } else {
    // An ordinary clan draws 0 to 14 on success and 15 to 28 on failure.
    index = good ? gd.random(0, 15) : gd.random(15, 29);
    // Success at a deadly target draws 35 or 36, a loss of 20 fitness or death; failure draws 29
    // to 34, which are harmless or change fitness.
    if (deadly) index = good ? gd.random(35, 37) : gd.random(29, 35);
    if (expelling) index = good ? gd.random(37, 39) : gd.random(29, 35);
  }
  return index;
}

// Works on a copy, so the clan's own attributes stay as they are. The gift must come before the
// aptitude because each step is clamped: with Tan at 3, a gift lowering it gives 0 and aptitude 1
// then gives 2, while the other order would end at 0.
WorkingSkill workingSkill(const std::array<int, 7>& clan, const Talent& talent) {
  WorkingSkill w;
  w.skill = clan;
  for (const GiftShift& g : kGifts)
    if (talent.gift == g.gift) {
      shift(w.skill, g.attr, -5);
      // Recorded even if the clamp absorbed some or all of the 5. A gift that matches no row
      // leaves it empty.
      w.giftAttr = g.attr;
      break;
    }
  switch (talent.aptitude) {
    case 1:
      shift(w.skill, Tan, 2);
      shift(w.skill, Chen, 2);
      break;
    case 2:
      shift(w.skill, Hen, 2);
      shift(w.skill, E, 2);
      break;
    case 3:
      shift(w.skill, Yu, 5);
      break;
    case 4:
      shift(w.skill, Chi, 2);
      shift(w.skill, Ai, 2);
      break;
    default:
      // Leaves before the aptitude is recorded, so it stays 0 for any value that shifted nothing.
      return w;
  }
  w.aptitude = talent.aptitude;
  return w;
}

bool targetSucceeds(const TargetEntry& ev, const std::array<int, 7>& skill) {
  const int v = skill.at(static_cast<std::size_t>(ev.type));
  // `count` picks the direction of the test. With a value of 50, an attribute of exactly 50
  // succeeds when `count` is 0 and fails otherwise. A `type` outside the seven attributes throws.
  return ev.count == 0 ? v >= ev.value : v < ev.value;
}

std::string targetText(const TargetEntry& ev, int age) {
  std::string out;
  appendTargetText(out, ev, age);
  return out;
}

// Whatever `out` already holds is kept, so several targets can be written into one string; a
// child's empty verb adds nothing.
void appendTargetText(std::string& out, const TargetEntry& ev, int age) {
  for (std::string_view part : targetTextParts(ev, age)) out += part;
}

}  // namespace qq::keywords
