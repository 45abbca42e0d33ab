#include "game/petition.h"

#include <algorithm>

namespace qq {

namespace {

constexpr std::int64_t kHoldingsMax = 999;  // fields and shops, where an outcome clamps them
constexpr int kLowestRank = 1;
constexpr int kHighestLostRank = 11;  // a lost rank never stays above this

constexpr std::array<PetitionText, 8> kTexts = {{
    {"决心带领族人在仕途上有所建树，希望祖宗保佑一切顺利，家族大兴",
     "预见  家族在仕途上的努力结果"},
    {"决心带领族人在武道上有所建树，希望祖宗保佑一切顺利，家族大兴",
     "预见  家族在武道上的努力结果"},
    {"决心带领族人在商业上有大发展，希望祖宗保佑一切顺利，家族大兴",
     "预见  家族在商业上的努力结果"},
    {"决心带领族人远离人群，隐居俗世，希望祖宗保佑一切顺利，家族大兴",
     "预见  家族在隐世上的努力结果"},
    {"在风水先生的指引下，决意在祖宗大兴土木，更改风水，希望祖宗保佑一切顺利，家族大兴",
     "预见  家族动了祖宅风水后的结果"},
    {"最近民心不稳，也许我们巡游民间，宣扬我王朝威武之势力，了解民情，希望祖宗保佑一切顺利，我王朝"
     "存在！",
     "预见  王族巡游民间的结果"},
    {"最近周边国家虎视眈眈，对我王朝威胁越发强烈，看来需要出兵灭灭他们的威风，扬我国威！希望祖宗保"
     "佑一切顺"
     "利，我王朝存在！",
     "预见  起兵镇压周边国家的结果"},
    {"最近天灾不断，为了祈求上天庇佑，我王朝决定举行祭天大典，希望祖宗保佑一切顺利，我王朝存在！",
     "预见  举办祭天大典的结果……"},
}};

std::int64_t holdings(std::int64_t v) {
  return std::clamp<std::int64_t>(v, 0, kHoldingsMax);
}

// Every member but the head meets the same fate with a chance of 1 in 3.
template <class Fate>
void strikeMembers(GameData& gd, Fate fate) {
  for (int id : gd.choiceNPCList(1)) {
    Person& p = gd.npc(id);
    if (!p.identity && gd.random(0, 3) == 0) fate(p);
  }
}

void shiftFitness(GameData& gd, int sign) {
  for (int id : gd.choiceNPCList(1)) {
    Person& p = gd.npc(id);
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

const PetitionText& petitionText(int event) {
  return kTexts.at(static_cast<std::size_t>(event - 1));
}

int drawPetition(GameData& gd) {
  return gd.FamilyData.royal() ? gd.random(6, 9) : gd.random(1, 6);
}

std::string PetitionCheck::condition() const {
  return (below ? "<" : ">=") + std::to_string(threshold);
}

bool PetitionCheck::passes(const std::array<int, 7>& skill) const {
  const int tested = skill.at(static_cast<std::size_t>(attr)) + adjust;
  return below ? tested < threshold : tested >= threshold;
}

std::array<PetitionCheck, 2> drawChecks(GameData& gd) {
  std::array<PetitionCheck, 2> rows;
  rows[0].attr = gd.random(0, 4);
  rows[1].attr = gd.random(4, 7);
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

std::string petitionStory(const PetitionOutcome& o) {
  // By petition, a failure's words then a success's; a calling's renown has words of its own.
  static constexpr std::array<std::array<const char*, 2>, 8> kStories = {{
      {"家族当前爵位等级 下降1", "家族当前爵位等级提升1"},
      {"全家族人体力大幅下降，要命啊……", "全家族人体力大幅提升"},
      {"家族赔了不少商铺……真惨啊", "家族获得了大量商铺，富甲一方"},
      {"家族损失了不少田地……真惨啊", "家族获得了大量田地，棒极了"},
      {"因为风水改动问题，家里死了不少人………………", "家族获得了大量的财富，越来越像豪门"},
      {"巡游中途遭遇刺杀，王室损伤惨烈……",
       "王室巡游顺利完成，了解了民情，整顿了治安，展示了王族的气派。"},
      {"被敌国打个落花流水，不得不割地赔款………真乃王朝之屈辱。",
       "成功占领了邻国大量疆土，扩大了国家的范围，展示了我王族的气魄。"},
      {"在祭天过程中，引发了王室内斗，夺权争位，最终驱逐了一批成员。",
       "风调雨顺，国泰民安，真乃王族之大幸！百姓之大幸！"},
  }};
  static constexpr std::array<std::array<const char*, 2>, 4> kRenown = {{
      {"家族仕途声望大幅下降", "家族仕途声望大增"},
      {"家族武道声望大幅下降", "家族武道声望大增"},
      {"家族商道声望大幅下降", "家族商道声望大增"},
      {"家族隐者声望大幅下降", "家族隐者声望大增"},
  }};
  const auto side = static_cast<std::size_t>(o.success);
  if (o.renown) return kRenown.at(static_cast<std::size_t>(o.event - 1))[side];
  // Any other petition is settled as the sacrifice to heaven, as petitionOutcome settles it.
  const int row = o.event >= 1 && o.event <= 7 ? o.event : 8;
  return kStories[static_cast<std::size_t>(row - 1)][side];
}

}  // namespace qq
