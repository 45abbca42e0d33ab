#include "game/life_accounts.h"

#include <algorithm>
#include <array>

#include "game/life_talent.h"

namespace qq {

namespace {

constexpr std::array<Rung, 6> kLadder = {{
    {"平民", 0, 0, 0, 0, 5},
    {"男爵", 1000, 5, 50, 100, 5},
    {"子爵", 3000, 15, 100, 150, 15},
    {"伯爵", 5000, 25, 200, 300, 25},
    {"侯爵", 10000, 50, 300, 400, 50},
    {"国公", 30000, 100, 400, 500, 100},
}};

constexpr std::array<const char*, 4> kBonusTexts = {
    "因为家里有仕途向的天命之子，今年又额外得到了仕途方向人士的额外支持，声望大增",
    "因为家里有武道向的天命之子，今年又额外得到了武道方向人士的额外支持，声望大增",
    "因为家里有商业向的天命之子，今年又额外得到了商道方向人士的额外支持，声望大增",
    "因为家里有隐士向的天命之子，今年又额外得到了隐者方向人士的额外支持，声望大增",
};

std::string n(std::int64_t v) {
  return std::to_string(v);
}

}  // namespace

const Rung* rungOf(std::string_view rank) {
  for (const Rung& r : kLadder)
    if (r.rank == rank) return &r;
  return nullptr;
}

std::int64_t totalRenown(const FamilyRecord& f) {
  return f.renown[0] + f.renown[1] + f.renown[2] + f.renown[3];
}

std::string renownBonus(GameData& gd) {
  // The last child of destiny in id order whose gift is known decides the calling.
  std::optional<int> calling;
  for (int id : gd.choiceNPCList(1)) {
    const Person& p = gd.npc(id);
    if (p.talent.aptitude != kDestiny) continue;
    if (auto c = callingOf(gd.tables(), p.talent.gift)) calling = c;
  }
  if (!calling) return "今年的家族众人也在努力生活，为了能做出光宗耀祖的事业而努力";
  gd.FamilyData.renown[static_cast<std::size_t>(*calling)] += gd.random(10, 50);
  return kBonusTexts[static_cast<std::size_t>(*calling)];
}

std::string royalTaxes(GameData& gd) {
  FamilyRecord& f = gd.FamilyData;
  f.stability = std::clamp(f.stability + gd.random(-3, 3), 0, 100);
  const std::int64_t fieldTax = f.field * gd.random(20, 100);
  const std::int64_t tax = fieldTax + f.shop * gd.random(-500, 500);
  f.money = std::clamp<std::int64_t>(f.money + tax, -999999, 99999999);
  return "今年的税收是…" + n(tax) + "社会稳定有所动荡…希望明年也是一个风调雨顺，百姓安康的好年。";
}

std::optional<std::string> disasters(GameData& gd) {
  if (gd.FamilyData.weather == 9) return std::nullopt;
  for (int id : gd.choiceNPCList(1)) {
    Person& p = gd.npc(id);
    p.fitness = std::clamp(p.fitness - gd.random(1, 4), 0, std::max(0, p.fitness_max));
  }
  return "由于今年灾害不断，家族众人的身体情况也受到了不小影响……希望他们健康吧。";
}

std::optional<std::string> war(GameData& gd) {
  FamilyRecord& f = gd.FamilyData;
  if (f.yearState != "战乱") return std::nullopt;
  gd.happened(Happening::War);
  const int outcome = gd.random(1, 4);
  const int loss = gd.random(100, 400);
  f.money -= loss;
  if (outcome == 2) {
    f.renown[Wu] += gd.random(30, 80);
    return "由于今年战乱不断，家族出钱资助前线战士，获得了不少武道声望";
  }
  if (outcome == 3) {
    f.renown[Yin] += gd.random(30, 80);
    return "由于今年战乱不断，家族乐善好施，布施粥饭给难民，获得了不少隐者声望";
  }
  return "由于今年战乱不断，家族的生意收到了不少影响…损失了" + n(loss) + "两，生活不易啊";
}

std::optional<std::string> promotion(GameData& gd) {
  FamilyRecord& f = gd.FamilyData;
  if (f.royal()) return std::nullopt;
  const Rung* r = rungOf(f.rank);
  if (!r || r == &kLadder.back()) return std::nullopt;
  const Rung& up = *(r + 1);
  if (totalRenown(f) < up.threshold) return std::nullopt;
  f.rank = std::string(up.rank);
  f.rankLV = 1;
  gd.create_record("家族获得了" + f.rank + "的称号，真是光宗耀祖啊。", LineKind::Rank, {});
  return "家族因为名望提升，获得了“" + f.rank +
         "”的封号，每年可获得额外的俸禄，但家族人均花费也会提升到" + n(up.figure) + "两";
}

std::optional<std::string> rankLoss(GameData& gd) {
  FamilyRecord& f = gd.FamilyData;
  if (f.royal() || totalRenown(f) >= 0 || f.rank == "平民") return std::nullopt;
  f.rank = "平民";
  f.rankLV = 1;
  f.identity = FamilyStanding::Stripped;
  const std::string text = "因为家族名望大幅下降，爵位被朝廷夺了…………";
  gd.create_record(text, LineKind::Rank, {});
  return text;
}

Account moneyAccount(GameData& gd) {
  FamilyRecord& f = gd.FamilyData;
  if (f.rank == "男爵" && f.identity == FamilyStanding::Humble) f.identity = FamilyStanding::Gentry;
  const Rung* r = rungOf(f.rank);
  const std::int64_t stipend = r && r->stipendHi > 0 ? gd.random(r->stipendLo, r->stipendHi) : 0;
  const std::int64_t perPerson =
      std::int64_t{r ? r->costPerLevel : kLadder.front().costPerLevel} * f.rankLV;

  // Every calling a child of destiny stands for counts, each once.
  std::array<bool, 4> present{};
  for (int id : gd.choiceNPCList(1)) {
    const Person& p = gd.npc(id);
    if (p.talent.aptitude != kDestiny) continue;
    for (const SpNameEntry& e : gd.tables().spName)
      for (int c = Shi; c <= Yin; ++c)
        if (legendOf(e, c) == p.talent.gift) present[static_cast<std::size_t>(c)] = true;
  }

  std::int64_t shops = f.shop * gd.random(-500, 500);
  std::int64_t rent = f.field * gd.random(10, 50);
  std::string shopText = "店铺盈亏" + n(shops) + "两";
  std::string rentText = "田地收租" + n(rent) + "两";
  std::int64_t official = 0, martial = 0;
  std::string officialText, martialText;
  if (present[Shi]) {
    official = gd.random(500, 3000);
    officialText = "天命之子让家族在仕途上获得了" + n(official) + "两,";
  }
  if (present[Wu]) {
    martial = gd.random(500, 3000);
    martialText = "天命之子让家族在武道上获得了" + n(martial) + "两,";
  }
  if (present[Shang]) {
    shops = f.shop * gd.random(100, 1000);
    shopText = "天命之子让家族在店铺上获得了" + n(shops) + "两,";
  }
  if (present[Yin]) {
    rent = f.field * gd.random(100, 500);
    rentText = "天命之子让家族在田地上获得了" + n(rent) + "两,";
  }

  const std::int64_t income = official + martial + shops + rent + stipend;
  const std::int64_t cost = f.person * perPerson + 5;
  // Each term is bounded by the amounts it is made of, so the sum is exact; only the stored
  // result is held within the amounts' limit.
  const std::int64_t money =
      std::clamp<std::int64_t>(f.money + income - cost, -kAmountLimit, kAmountLimit);
  if (money < kBankruptcy) return Account{true, ""};
  f.money = money;
  std::string text = officialText + martialText + shopText + rentText + " 族人支出 " + n(cost) +
                     " 两，目前资产" + n(money) + "两";
  if (money < 0) text += "，现在只能靠借钱维持生活…再不找点靠谱的营生，一大家子人都会饿死的。";
  return Account{false, text};
}

}  // namespace qq
