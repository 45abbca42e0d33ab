#include "app/sim_policy_worship.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "game/petition.h"
#include "game/royal.h"

namespace qq::sim {

namespace {

constexpr std::int64_t kSplitFrom = 40;        // members from which the active player splits
constexpr std::int64_t kShopReserve = 200;     // incense kept back for the next petition
constexpr std::int64_t kRenownShopFrom = 800;  // enough for every kind of renown

bool shown(Page& page, const char* name) {
  const ui::Control* c = page.screen.find(name);
  return c && c->visible;
}

bool textHas(Page& page, const char* name, const char* part) {
  const ui::Control* c = page.screen.find(name);
  return c && c->text.find(part) != std::string::npos;
}

bool pressFirst(MainGame& shell, Page& page, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (tryPress(shell, page, n)) return true;
  return false;
}

// Declines the rising, makes the offering, passes over the petition and leaves.
class WorshipPassive : public SlotPolicy {
 public:
  bool act(MainGame& shell, Page& page) override {
    return pressFirst(shell, page, {"no", "gonext", "next"});
  }
};

// Rises whenever it may, hears every petition it can pay for and says yes to it, splits a large
// household, and spends what incense is left in a shop, renown and dream items by turns.
class WorshipActive : public SlotPolicy {
 public:
  bool act(MainGame& shell, Page& page) override {
    GameData& gd = shell.gd();
    if (shell.pageSerial() != visit_) {
      visit_ = shell.pageSerial();
      ++visits_;
    }
    if (shown(page, "yes")) {
      if (textHas(page, "txt", "分家的良机"))
        return tryPress(shell, page, members(gd) >= kSplitFrom ? "yes" : "no");
      if (textHas(page, "txt", "天下第一族"))
        return tryPress(shell, page, mayWin(gd) ? "yes" : "no");
      return tryPress(shell, page, "yes");
    }
    if (shown(page, "listen") && gd.FamilyData.honor >= kPetitionPrice && !savingForRenown(gd))
      return tryPress(shell, page, "listen");
    if (shown(page, "apart") && members(gd) >= kSplitFrom) return tryPress(shell, page, "apart");
    if (shown(page, "buyrenown"))
      return tryPress(shell, page, wantsRenown(gd) ? "buyrenown" : "buytuomeng");
    if (shown(page, "buyItem") && gd.FamilyData.honor >= kPetitionPrice + kShopReserve)
      return tryPress(shell, page, "buyItem");
    return pressFirst(shell, page, {"gonext2", "zaofan_gonext2", "gonext", "next"});
  }

 private:
  static std::int64_t members(const GameData& gd) {
    return static_cast<std::int64_t>(gd.choiceNPCList(1).size());
  }
  // Renown is what a rising needs once the dragon luck is there.
  static bool savingForRenown(const GameData& gd) {
    const FamilyRecord& f = gd.FamilyData;
    return !f.royal() && f.luck >= kRebellionLuck && f.honor < kRenownShopFrom;
  }
  bool wantsRenown(const GameData& gd) const {
    const FamilyRecord& f = gd.FamilyData;
    return !f.royal() && f.honor >= kRenownShopFrom &&
           (f.luck >= kRebellionLuck || visits_ % 2 == 0);
  }
  // Rises when the supports, at their average multiples, would meet the smallest army the
  // dynasty of the year can send.
  static bool mayWin(const GameData& gd) {
    const auto& r = gd.FamilyData.renown;
    const std::int64_t expected = (3 * r[0] + 5 * r[1] + 3 * r[2] + 5 * r[3]) / 2;
    return expected >= rulingDynasty(gd.FamilyData.year).armyLo;
  }

  std::uint64_t visit_ = 0;
  int visits_ = 0;
};

// Buys every offer it can pay for, then leaves.
class Shop : public SlotPolicy {
 public:
  bool act(MainGame& shell, Page& page) override {
    for (const char* offer : {"item", "item2", "item3", "item4"}) {
      const ui::Control* c = page.screen.find(offer);
      if (!c || !c->visible || tried_.contains(c)) continue;
      tried_.insert(c);
      return tryPress(shell, page, offer);
    }
    tried_.clear();
    return tryPress(shell, page, "back");
  }

 private:
  std::set<const ui::Control*> tried_;
};

// Sends the held item that lowers the family's highest attribute, or the free dream.
class DreamSend : public SlotPolicy {
 public:
  bool act(MainGame& shell, Page& page) override {
    if (!page.stepper) return tryPress(shell, page, "do_meng");
    const int target = bestItem(shell.gd());
    if (page.stepper->value < target) return tryPress(shell, page, "choice_next");
    return tryPress(shell, page, "do_meng");
  }

 private:
  // The stepper position (1-based) of the best item to send, 0 for the free dream.
  static int bestItem(const GameData& gd) {
    const FamilyRecord& f = gd.FamilyData;
    int best = 0, bestValue = -1;
    for (std::size_t i = 0; i < f.item.size(); ++i) {
      const int id = f.item[i];
      const int place = (id - 1) % 10;  // 0..4 lower the block's attribute
      if (id < 1 || id > 70 || place > 4) continue;
      const int value = f.skill[static_cast<std::size_t>((id - 1) / 10)];
      if (value > bestValue) {
        bestValue = value;
        best = static_cast<int>(i) + 1;
      }
    }
    return best;
  }
};

// A chain page played by hand; the year opening sends the year's dream first.
class ManualChain : public SlotPolicy {
 public:
  bool act(MainGame& shell, Page& page) override {
    return pressFirst(shell, page, {"tuomeng", "next"});
  }
};

}  // namespace

void addWorshipPolicies(std::map<int, std::unique_ptr<SlotPolicy>>& policies, Style style) {
  policies[11] = std::make_unique<DreamSend>();
  policies[12] = std::make_unique<Shop>();
  policies[22] = std::make_unique<Shop>();
  policies[15] = std::make_unique<ManualChain>();
  if (style == Style::Passive) {
    policies[17] = std::make_unique<WorshipPassive>();
    return;
  }
  policies[17] = std::make_unique<WorshipActive>();
  for (int slot : {10, 16, 18, 19, 21}) policies[slot] = std::make_unique<ManualChain>();
}

}  // namespace qq::sim
