#include "app/sim_policy_worship.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/royal.h"

namespace qq::sim {

namespace {

constexpr std::int64_t kSplitFrom = 40;        // members from which the active player splits
constexpr std::int64_t kRenownShopFrom = 800;  // enough for every kind of renown
constexpr int kSaveForRenownLuck = 70;         // dragon luck from which incense goes to renown only
constexpr double kChildWeight = 0.3;           // children are fewer and their targets milder
constexpr double kWorthDreaming = 0.05;        // the least expected gain a dream is sent for
constexpr int kBlessUpTo = 40;                 // members older than this are not blessed
constexpr int kPreceptsSurvey = 60;            // rolls seen before the best of them is waited for
constexpr int kPreceptsMost = 600;             // rolls after which the shown one is taken
constexpr std::int64_t kAdoptionPrice = 1000;  // incense per point of the adoption factor
constexpr int kFactorAfterAdoption = 10;       // what the first adoption raises the factor to

// What a style of play that makes its own choices weighs.
struct Plan {
  double perilWeight;     // a lost member against one good outcome
  double riseFrom;        // the least chance of winning that a rising is accepted at
  double reignFrom;       // the least share of royal targets the attributes must win to rise
  bool splits;            // splits a household of kSplitFrom members or more
  bool keepsHeirsFirst;   // blesses members of the clan's own surname (the heirs) first
  bool savesForAdoption;  // never spends the incense the next adoption would cost
};
constexpr Plan kActive{6, 0.9, 0, true, false, false};
constexpr Plan kCareful{12, 0.99, 0.6, false, true, true};

bool shown(Page& page, const char* name) {
  const ui::Control* c = page.screen.find(name);
  return c && c->visible;
}

bool textHas(Page& page, const char* name, const char* part) {
  const ui::Control* c = page.screen.find(name);
  return c && c->text.find(part) != std::string::npos;
}

// The incense a shop page counts while it is open.
std::int64_t purse(Page& page) {
  const ui::Control* c = page.screen.find("value");
  return c ? std::stoll(c->text) : 0;
}

bool pressFirst(MainGame& shell, Page& page, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (tryPress(shell, page, n)) return true;
  return false;
}

// Incense the careful player keeps for the next adoption: its price, and after a free first one,
// the price of the second.
std::int64_t reserve(const GameData& gd, const Plan& plan) {
  if (!plan.savesForAdoption) return 0;
  return kAdoptionPrice * std::max(gd.FamilyData.apartTime, kFactorAfterAdoption);
}

// The worth of the attributes for this game's targets as they stand. The player asks at nearly
// every press of the year chain, while the targets change a few times a game, so the last worth
// is kept with what it was made from.
const AttributeValue& valueNow(const GameData& gd, double perilWeight) {
  struct Last {
    std::vector<int> made;
    double perilWeight = 0;
    std::optional<AttributeValue> value;
  };
  static thread_local Last last;
  // The two tables the worth reads (AttributeValue's constructor): the royal one or the clan's,
  // and the children's.
  const std::array<const TargetTable*, 2> tables = {
      gd.FamilyData.royal() ? &gd.events.MYTargetData_wang : &gd.events.MYTargetData,
      &gd.events.MYTargetData_child};
  // What the worth is made of: whether the clan rules, then each table's length and the numbers of
  // each of its targets, in order. Compared with what the last worth was made of as they are read.
  const auto sameAsLast = [&] {
    const int* m = last.made.data();
    const int* const end = m + last.made.size();
    if (m == end || *m++ != gd.FamilyData.royal()) return false;
    for (const TargetTable* t : tables) {
      if (end - m < 1 + 5 * static_cast<std::ptrdiff_t>(t->size()) ||
          *m++ != static_cast<int>(t->size()))
        return false;
      for (const TargetEntry& e : *t) {
        if (m[0] != e.die || m[1] != e.del || m[2] != e.type || m[3] != e.count || m[4] != e.value)
          return false;
        m += 5;
      }
    }
    return m == end;
  };
  if (!last.value || last.perilWeight != perilWeight || !sameAsLast()) {
    last.made.assign(1, gd.FamilyData.royal());
    for (const TargetTable* t : tables) {
      last.made.push_back(static_cast<int>(t->size()));
      for (const TargetEntry& e : *t)
        last.made.insert(last.made.end(), {e.die, e.del, e.type, e.count, e.value});
    }
    last.perilWeight = perilWeight;
    last.value.emplace(gd, perilWeight);
  }
  return *last.value;
}

// The held item (its 1-based position in the list) whose dream helps most, 0 for the free dream,
// or nothing when no dream would help.
std::optional<int> bestDream(const GameData& gd, const Plan& plan) {
  const AttributeValue& value = valueNow(gd, plan.perilWeight);
  const FamilyRecord& f = gd.FamilyData;
  std::optional<int> best;
  double bestGain = kWorthDreaming;
  if (const double g = value.dreamGain(f.skill, 0); g > bestGain) {
    best = 0;
    bestGain = g;
  }
  for (std::size_t i = 0; i < f.item.size(); ++i) {
    if (const double g = value.dreamGain(f.skill, f.item[i]); g > bestGain) {
      best = static_cast<int>(i) + 1;
      bestGain = g;
    }
  }
  return best;
}

// The household in id order, as choiceNPCList(1) lists it, without the copy: the players ask at
// nearly every press. Good until the next question to the index.
const std::vector<int>& household(const GameData& gd) {
  return gd.FamilyData.index.members(gd.FamilyData.NPCData);
}

// A grown member's place in the order of blessings as one number, the lower first: children of
// destiny, then heirs, then the younger, then among equals the lower id, as `members` lists them.
// The player asks at every press of the member list: one comparison of numbers per member, where
// comparing the four in turn (and surnames inside a sort) cost more than all the rest.
std::uint64_t blessingRank(bool destiny, bool heir, int age, int id) {
  return std::uint64_t{!destiny} << 62 | std::uint64_t{!heir} << 61 |
         static_cast<std::uint64_t>(static_cast<std::uint32_t>(age)) << 32 |
         static_cast<std::uint32_t>(id);
}

// Members worth a blessing, at most five, in id order, into `want`: blessing keeps a grown member
// from being expelled and puts a young one first in the succession. Children of destiny come first
// (they carry the dragon luck), then, for the careful player, the heirs of the clan's own surname,
// then the youngest grown members; the head is spared perilous targets already. `members` is the
// household, in id order. Returns how many of `members` are blessed now, counted on the way.
int wantBlessed(const GameData& gd, const Plan& plan, const std::vector<int>& members,
                std::vector<int>& want) {
  // The best five so far, best first: a member who does not beat the fifth is passed over.
  constexpr auto kMost = static_cast<std::size_t>(kMostBlessed);
  std::array<std::uint64_t, kMost> best{};
  std::size_t found = 0;
  int blessed = 0;
  const std::string& clan = gd.FamilyData.name;
  for (int id : members) {
    const Person& p = gd.npc(id);
    blessed += p.bless;
    if (p.identity || p.age < kGrownAge || p.age > kBlessUpTo) continue;
    // Surnames are compared only for a member who would beat the fifth as an heir.
    const bool destiny = p.talent.aptitude == kDestiny;
    std::uint64_t rank = blessingRank(destiny, plan.keepsHeirsFirst, p.age, id);
    if (found == kMost && rank >= best.back()) continue;
    if (plan.keepsHeirsFirst && p.family != clan) {
      rank = blessingRank(destiny, false, p.age, id);
      if (found == kMost && rank >= best.back()) continue;
    }
    std::size_t at = found < kMost ? found++ : kMost - 1;
    for (; at > 0 && best[at - 1] > rank; --at) best[at] = best[at - 1];
    best[at] = rank;
  }
  want.clear();
  for (std::size_t i = 0; i < found; ++i) want.push_back(static_cast<int>(best[i] & 0xFFFFFFFFu));
  std::sort(want.begin(), want.end());
  return blessed;
}

bool wanted(const std::vector<int>& want, int id) {
  return std::binary_search(want.begin(), want.end(), id);
}

// Whether the `blessed` members of the household are the wanted: exactly when every wanted member
// is blessed and no one else is.
bool blessedAsWanted(const GameData& gd, int blessed, const std::vector<int>& want) {
  return static_cast<std::size_t>(blessed) == want.size() &&
         std::all_of(want.begin(), want.end(), [&](int id) { return gd.npc(id).bless; });
}

// Whether some member's blessing is not as the player wants it. Keeps its room to work in.
class BlessingsDue {
 public:
  bool operator()(const GameData& gd, const Plan& plan) {
    return !blessedAsWanted(gd, wantBlessed(gd, plan, household(gd), want_), want_);
  }

 private:
  std::vector<int> want_;
};

// Declines the rising, makes the offering, passes over the petition and leaves.
class WorshipPassive : public SlotPolicy {
 public:
  bool act(MainGame& shell, Page& page) override {
    return pressFirst(shell, page, {"no", "gonext", "next"});
  }
};

// Rises only when the supports are likely enough to beat the year's army and passes over the
// petitions (a failed one can kill a third of the household or lose what the renown shop sells for
// certain). The active player splits a large household and spends its incense on renown once the
// dragon luck nears a rising, on dream items that move the attributes the right way before that;
// the careful player never splits (each split raises the price of an adoption) and spends only
// what it does not keep for the next adoption.
class WorshipPlanned : public SlotPolicy {
 public:
  WorshipPlanned(const Plan& plan, bool rising) : plan_(plan), rising_(rising) {}
  bool act(MainGame& shell, Page& page) override {
    GameData& gd = shell.gd();
    if (shown(page, "yes")) {
      if (textHas(page, "txt", "分家的良机"))
        return tryPress(shell, page, splits(gd) ? "yes" : "no");
      if (textHas(page, "txt", "天下第一族"))
        return tryPress(shell, page, rises(gd) ? "yes" : "no");
      return tryPress(shell, page, "yes");
    }
    if (shown(page, "apart") && splits(gd)) return tryPress(shell, page, "apart");
    if (shown(page, "buyrenown"))
      return tryPress(shell, page, wantsRenown(gd) ? "buyrenown" : "buytuomeng");
    if (shown(page, "buyItem") && (wantsRenown(gd) || wantsItems(gd)))
      return tryPress(shell, page, "buyItem");
    return pressFirst(shell, page, {"gonext2", "zaofan_gonext2", "gonext", "next"});
  }

 private:
  // A royal clan's stability and dragon luck rise with every royal target won and fall with every
  // one lost; they decide whether the dynasty stands.
  bool rises(const GameData& gd) const {
    return rising_ && winChance(gd.FamilyData) >= plan_.riseFrom &&
           successShare(gd.events.MYTargetData_wang, gd.FamilyData.skill) >= plan_.reignFrom;
  }
  bool splits(const GameData& gd) const {
    return plan_.splits && static_cast<std::int64_t>(household(gd).size()) >= kSplitFrom;
  }
  std::int64_t spendable(const GameData& gd) const {
    return gd.FamilyData.honor - reserve(gd, plan_);
  }
  // Declining every rising still plays as if one were coming, so that such a game follows the
  // same seed move for move until its first rising is declined.
  static bool nearRising(const GameData& gd) {
    return !gd.FamilyData.royal() && gd.FamilyData.luck >= kSaveForRenownLuck;
  }
  bool wantsRenown(const GameData& gd) const {
    return nearRising(gd) && spendable(gd) >= kRenownShopFrom;
  }
  bool wantsItems(const GameData& gd) const { return !nearRising(gd) && spendable(gd) > 0; }

  Plan plan_;
  bool rising_;
};

// The renown shop: buys every kind it can pay for, then leaves.
class RenownShop : public SlotPolicy {
 public:
  explicit RenownShop(const Plan& plan) : plan_(plan) {}
  bool act(MainGame& shell, Page& page) override {
    for (const char* offer : {"item", "item2", "item3", "item4"}) {
      const ui::Control* c = page.screen.find(offer);
      if (!c || !c->visible || tried_.contains(c)) continue;
      if (purse(page) - kRenownPrice < reserve(shell.gd(), plan_)) break;
      tried_.insert(c);
      return tryPress(shell, page, offer);
    }
    tried_.clear();
    return tryPress(shell, page, "back");
  }

 private:
  static constexpr std::int64_t kRenownPrice = 200;
  Plan plan_;
  std::set<const ui::Control*> tried_;
};

// The item shop: buys the offers whose dream would help the attributes as they stand, the most
// helpful first, while the incense lasts; then leaves.
class ItemShop : public SlotPolicy {
 public:
  explicit ItemShop(const Plan& plan) : plan_(plan) {}
  bool act(MainGame& shell, Page& page) override {
    const GameData& gd = shell.gd();
    const AttributeValue& value = valueNow(gd, plan_.perilWeight);
    const std::int64_t incense = purse(page) - reserve(gd, plan_);
    const char* best = nullptr;
    double bestGain = kWorthDreaming;
    for (const char* offer : {"item", "item2", "item3", "item4"}) {
      const ui::Control* c = page.screen.find(offer);
      if (!c || !c->visible || tried_.contains(c)) continue;
      const ItemEntry* item = offered(gd, c->text);
      if (!item || item->ItemCost > incense) continue;
      const double gain = value.dreamGain(gd.FamilyData.skill, std::stoi(item->key));
      if (gain > bestGain) {
        best = offer;
        bestGain = gain;
      }
    }
    if (best) {
      tried_.insert(page.screen.find(best));
      // As a player does: the first press shows the offer and its price, the second buys it.
      return tryPress(shell, page, best) && tryPress(shell, page, best);
    }
    tried_.clear();
    return tryPress(shell, page, "back");
  }

 private:
  // The item an offer's label names ("name  香火cost").
  static const ItemEntry* offered(const GameData& gd, const std::string& label) {
    const std::string name = label.substr(0, label.find("  香火"));
    for (const ItemEntry& e : gd.tables().items)
      if (e.ItemName == name) return &e;
    return nullptr;
  }
  Plan plan_;
  std::set<const ui::Control*> tried_;
};

// Sends the dream that helps the attributes most.
class DreamSend : public SlotPolicy {
 public:
  explicit DreamSend(const Plan& plan) : plan_(plan) {}
  bool act(MainGame& shell, Page& page) override {
    const int target = bestDream(shell.gd(), plan_).value_or(0);
    if (page.stepper && page.stepper->value < target) return tryPress(shell, page, "choice_next");
    return tryPress(shell, page, "do_meng");
  }

 private:
  Plan plan_;
};

// The precepts: surveys a number of rolls, then rerolls until one is as good as the best seen,
// judged by the targets this game has drawn.
class Precepts : public SlotPolicy {
 public:
  explicit Precepts(const Plan& plan) : plan_(plan) {}
  bool act(MainGame& shell, Page& page) override {
    std::array<int, 7> roll{};
    for (int i = 0; i < 7; ++i) {
      const ui::Control* c = page.screen.find("skill_value", i);
      roll[static_cast<std::size_t>(i)] = c ? std::stoi(c->text) : 0;
    }
    const double v = valueNow(shell.gd(), plan_.perilWeight).of(roll);
    ++rolls_;
    if (rolls_ <= kPreceptsSurvey) best_ = std::max(best_, v);
    const bool take = rolls_ >= kPreceptsMost || (rolls_ > kPreceptsSurvey && v >= best_);
    return tryPress(shell, page, take ? "yes_precepts" : "re_precepts");
  }

 private:
  Plan plan_;
  int rolls_ = 0;
  double best_ = -1e300;
};

// Why the player went to the family information page, shared by the pages on the way.
struct Errand {
  bool blessing = false;  // to see to the blessings, which were not as wanted
};

// A chain page played by hand. The year opening first sees to the blessings (through the family
// information page and its member list) and sends the year's dream when one would help, except in
// a royal year of unrest: every return to the year opening draws the overthrow again.
class ManualChain : public SlotPolicy {
 public:
  ManualChain(const Plan& plan, std::shared_ptr<Errand> errand)
      : plan_(plan), errand_(std::move(errand)) {}
  bool act(MainGame& shell, Page& page) override {
    const GameData& gd = shell.gd();
    const FamilyRecord& f = gd.FamilyData;
    const bool unrest = f.royal() && (f.stability - f.luck > 50 || f.stability < 10);
    if (shell.slot() == Slot::YearOpening && !unrest) {
      if (blessingsDue_(gd, plan_) && tryPress(shell, page, "checkData")) {
        errand_->blessing = true;
        return true;
      }
      if (gd.FamilyData.makeDream && bestDream(gd, plan_) && tryPress(shell, page, "tuomeng"))
        return true;
    }
    return tryPress(shell, page, "next");
  }

 private:
  Plan plan_;
  std::shared_ptr<Errand> errand_;
  BlessingsDue blessingsDue_;
};

// The family information page: on to the member list when the player came to bless, else back.
// The page only reads the record, so the blessings are as the year opening found them on the way
// in, and the member list is left only once they are as wanted: on the way back there is nothing
// to see to.
class FamilyInfo : public SlotPolicy {
 public:
  explicit FamilyInfo(std::shared_ptr<Errand> errand) : errand_(std::move(errand)) {}
  bool act(MainGame& shell, Page& page) override {
    if (std::exchange(errand_->blessing, false) && tryPress(shell, page, "treeData")) return true;
    return tryPress(shell, page, "back");
  }

 private:
  std::shared_ptr<Errand> errand_;
};

// The member list: flips the rows whose blessing is not as wanted, page by page, and leaves once
// every blessing is as wanted or the last page is seen.
class MemberList : public SlotPolicy {
 public:
  explicit MemberList(const Plan& plan) : plan_(plan) {}
  bool act(MainGame& shell, Page& page) override {
    const GameData& gd = shell.gd();
    // While one list stays open only the blessings and the rows shown change, none of what the
    // order reads (the household, ages, headship, callings, surnames).
    if (shell.pageSerial() != listed_) {
      listed_ = shell.pageSerial();
      blessed_ = wantBlessed(gd, plan_, household(gd), want_);
    }
    static const ui::Word check("check");
    for (ui::Control& c : page.screen.controls)
      if (c.name == check && c.visible && gd.npc(c.field).bless != wanted(want_, c.field)) {
        // A row's toggle changes that member's blessing alone: the count follows it.
        const int id = c.field;
        const bool was = gd.npc(id).bless;
        const bool pressed = tryPress(shell, page, c);
        blessed_ += static_cast<int>(gd.npc(id).bless) - static_cast<int>(was);
        return pressed;
      }
    // The list's pages still to come have nothing to change once every blessing is as wanted.
    if (page.stepper && page.stepper->value < page.stepper->max_value &&
        !blessedAsWanted(gd, blessed_, want_))
      return tryPress(shell, page, "choice_next");
    return tryPress(shell, page, "back");
  }

 private:
  Plan plan_;
  std::uint64_t listed_ = 0;  // the page serial of the list the order was made for
  int blessed_ = 0;           // the household's blessed members, as the toggles left them
  std::vector<int> want_;
};

}  // namespace

AttributeValue::AttributeValue(const GameData& gd, double perilWeight) {
  // A royal member dies or leaves whenever a perilous target is drawn, whatever the result, so
  // no level of an attribute helps against it there.
  if (gd.FamilyData.royal())
    add(gd.events.MYTargetData_wang, 1.0, 0);
  else
    add(gd.events.MYTargetData, 1.0, perilWeight);
  add(gd.events.MYTargetData_child, kChildWeight, perilWeight);
}

void AttributeValue::add(const TargetTable& table, double weight, double perilWeight) {
  for (const TargetEntry& e : table) {
    const bool perilous = e.die == 1 || e.del == 1;
    for (int x = 0; x <= 100; ++x) {
      const bool success = e.count == 0 ? x >= e.value : x < e.value;
      if (success)
        value_[static_cast<std::size_t>(e.type)][static_cast<std::size_t>(x)] +=
            weight * (perilous ? -perilWeight : 1);
    }
  }
}

double successShare(const TargetTable& table, const std::array<int, 7>& skill) {
  int harmless = 0, won = 0;
  for (const TargetEntry& e : table) {
    if (e.die == 1 || e.del == 1) continue;
    const int x = skill[static_cast<std::size_t>(e.type)];
    ++harmless;
    won += e.count == 0 ? x >= e.value : x < e.value;
  }
  return harmless == 0 ? 0 : static_cast<double>(won) / harmless;
}

double AttributeValue::at(int attr, int level) const {
  return value_[static_cast<std::size_t>(attr)]
               [static_cast<std::size_t>(std::clamp(level, 0, 100))];
}

double AttributeValue::of(const std::array<int, 7>& skill) const {
  double v = 0;
  for (int a = 0; a < 7; ++a) v += at(a, skill[static_cast<std::size_t>(a)]);
  return v;
}

double AttributeValue::dreamGain(const std::array<int, 7>& skill, int itemId) const {
  auto gain = [&](int attr, int lo, int hi) {  // the change drawn from lo..hi-1
    const int now = skill[static_cast<std::size_t>(attr)];
    double sum = 0;
    for (int c = lo; c < hi; ++c) sum += at(attr, now + c);
    return sum / (hi - lo) - at(attr, now);
  };
  auto anyAttr = [&](int lo, int hi) {
    double sum = 0;
    for (int a = 0; a < 7; ++a) sum += gain(a, lo, hi);
    return sum / 7;
  };
  if (itemId == 0) return anyAttr(-1, 2);
  if (itemId == 71) return anyAttr(50, 51);
  if (itemId < 1 || itemId > 70) return 0;
  const int attr = (itemId - 1) / 10, place = (itemId - 1) % 10;
  if (place < 4) return gain(attr, -30, -10);
  if (place == 4) return gain(attr, -20, -19);
  if (place < 9) return gain(attr, 10, 30);
  return attr == 6 ? gain(attr, 50, 51) : gain(attr, 20, 21);
}

double winChance(const FamilyRecord& f) {
  const auto& r = f.renown;
  const Dynasty& d = rulingDynasty(f.year);
  const std::int64_t lo = d.armyLo, hi = std::max<std::int64_t>(d.armyHi, d.armyLo + 1);
  double wins = 0, all = 0;
  for (int a = 1; a <= 2; ++a)
    for (int b = 1; b <= 4; ++b)
      for (int c = 1; c <= 2; ++c)
        for (int e = 1; e <= 4; ++e) {
          const std::int64_t support = r[0] * a + r[1] * b + r[2] * c + r[3] * e;
          const std::int64_t beaten = std::clamp<std::int64_t>(support - lo + 1, 0, hi - lo);
          wins += static_cast<double>(beaten) / static_cast<double>(hi - lo);
          all += 1;
        }
  return wins / all;
}

void addWorshipPolicies(std::map<Slot, std::unique_ptr<SlotPolicy>>& policies, Style style,
                        bool rising) {
  const Plan& plan = style == Style::Careful ? kCareful : kActive;
  const auto errand = std::make_shared<Errand>();
  policies[Slot::DreamGuidance] = std::make_unique<DreamSend>(plan);
  policies[Slot::ItemShop] = std::make_unique<ItemShop>(plan);
  policies[Slot::RenownShop] = std::make_unique<RenownShop>(plan);
  policies[Slot::DreamResult] = std::make_unique<ManualChain>(plan, errand);
  if (style == Style::Passive) {
    policies[Slot::Worship] = std::make_unique<WorshipPassive>();
    return;
  }
  policies[Slot::Precepts] = std::make_unique<Precepts>(plan);
  policies[Slot::Worship] = std::make_unique<WorshipPlanned>(plan, rising);
  policies[Slot::FamilyInfo] = std::make_unique<FamilyInfo>(errand);
  policies[Slot::MemberList] = std::make_unique<MemberList>(plan);
  for (Slot slot : kYearChain) policies[slot] = std::make_unique<ManualChain>(plan, errand);
}

}  // namespace qq::sim
