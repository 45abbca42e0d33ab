/*
 * Works out a clan's yearly gains and losses directly on the family record: renown, stability,
 * fitness, money and rank. The steps meet in that record: renown decides whether promotion or
 * rankLoss changes the rank, and the rank then sets the stipend and living cost that moneyAccount
 * finds through rungOf. Amounts come from gd.random, whose upper bound is not drawn, so reordering
 * the calls changes which draw goes to which amount.
 */
#include "game/life_accounts.h"

#include <algorithm>
#include <array>

#include "game/life_talent.h"

namespace qq {

namespace {

// The rungs must stay in ascending order, since promotion steps to the next element. The first one
// also supplies the living cost for a rank that isn't on the ladder.
constexpr std::array<Rung, 6> kLadder = {{
    {"平民", 0, 0, 0, 0, 5},
    {"男爵", 1000, 5, 50, 100, 5},
    {"子爵", 3000, 15, 100, 150, 15},
    {"伯爵", 5000, 25, 200, 300, 25},
    {"侯爵", 10000, 50, 300, 400, 50},
    {"国公", 30000, 100, 400, 500, 100},
}};

}  // namespace

const Rung* rungOf(std::string_view rank) {
  for (const Rung& r : kLadder)
    if (r.rank == rank) return &r;
  return nullptr;
}

std::int64_t totalRenown(const FamilyRecord& f) {
  return f.renown[0] + f.renown[1] + f.renown[2] + f.renown[3];
}

RenownBonus renownBonus(GameData& gd) {
  // The last child of destiny in id order whose gift is known decides the calling.
  std::optional<int> calling;
  for (int id : gd.members()) {
    const Person& p = gd.npc(id);
    if (p.talent.aptitude != kDestiny) continue;
    if (auto c = gd.legends().callingOf(p.talent.gift)) calling = c;
  }
  if (!calling) return {};
  const std::int64_t renown = gd.random(10, 50);
  // The calling is used as an index into the four renown amounts.
  gd.FamilyData.renown[static_cast<std::size_t>(*calling)] += renown;
  return {calling, renown};
}

RoyalTaxes royalTaxes(GameData& gd) {
  FamilyRecord& f = gd.FamilyData;
  f.stability = std::clamp(f.stability + gd.random(-3, 3), 0, 100);
  // One rate is drawn for all fields and one for all shops: 10 fields at 20 and 3 shops at -500
  // give 200 - 1500 = -1300. The returned tax is this full sum, even where the clamp cuts what the
  // clan's money takes.
  const std::int64_t fieldTax = f.field * gd.random(20, 100);
  const std::int64_t tax = fieldTax + f.shop * gd.random(-500, 500);
  f.money = std::clamp<std::int64_t>(f.money + tax, -999999, 99999999);
  return {tax};
}

std::optional<Disasters> disasters(GameData& gd) {
  if (gd.FamilyData.weather == 9) return std::nullopt;
  Disasters d;
  for (int id : gd.members()) {
    Person& p = gd.npc(id);
    const int before = p.fitness;
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires. A fitness
    // of 2 with a draw of 3 ends at 0 and counts as worn; one already at 0 stays there and
    // doesn't.
    p.fitness = std::clamp(p.fitness - gd.random(1, 4), 0, std::max(0, p.fitness_max));
    if (p.fitness < before) ++d.worn;
  }
  return d;
}

std::optional<War> war(GameData& gd) {
  FamilyRecord& f = gd.FamilyData;
  if (f.yearState != "战乱") return std::nullopt;
  gd.happened(Happening::War);
  // Draws 1, 2 or 3; 1 leaves the kind at its default, plain losses. The money is lost in all
  // three cases.
  const int outcome = gd.random(1, 4);
  War w;
  w.loss = gd.random(100, 400);
  f.money -= w.loss;
  if (outcome == 2) {
    w.kind = War::Kind::FundedTheFront;
    w.renown = gd.random(30, 80);
    f.renown[Wu] += w.renown;
  } else if (outcome == 3) {
    w.kind = War::Kind::FedTheRefugees;
    w.renown = gd.random(30, 80);
    f.renown[Yin] += w.renown;
  }
  return w;
}

std::optional<Promotion> promotion(GameData& gd) {
  FamilyRecord& f = gd.FamilyData;
  if (f.royal()) return std::nullopt;
  const Rung* r = rungOf(f.rank);
  // Turning back at the last rung is what makes `r + 1` below a valid element.
  if (!r || r == &kLadder.back()) return std::nullopt;
  const Rung& up = *(r + 1);
  // Renown is compared, not spent, and only with the next rung: a 男爵 with 12000 becomes 子爵,
  // although 侯爵 needs just 10000.
  if (totalRenown(f) < up.threshold) return std::nullopt;
  f.rank = std::string(up.rank);
  f.rankLV = 1;
  gd.create_record("家族获得了" + f.rank + "的称号，真是光宗耀祖啊。", LineKind::Rank, {});
  return Promotion{up.rank, up.figure};
}

std::optional<RankLoss> rankLoss(GameData& gd) {
  FamilyRecord& f = gd.FamilyData;
  if (f.royal() || totalRenown(f) >= 0 || f.rank == "平民") return std::nullopt;
  // The old title is copied before the rank is overwritten, so the caller can still name it. A
  // total renown of exactly 0 keeps the title.
  RankLoss lost{f.rank};
  f.rank = "平民";
  f.rankLV = 1;
  f.identity = FamilyStanding::Stripped;
  gd.create_record(kRankLossLine, LineKind::Rank, {});
  return lost;
}

Account moneyAccount(GameData& gd) {
  FamilyRecord& f = gd.FamilyData;
  if (f.rank == "男爵" && f.identity == FamilyStanding::Humble) f.identity = FamilyStanding::Gentry;
  const Rung* r = rungOf(f.rank);
  Account a;
  // A rank off the ladder gets no stipend, and neither does 平民, whose bounds are both 0; no number
  // is drawn for them.
  a.stipend = r && r->stipendHi > 0 ? gd.random(r->stipendLo, r->stipendHi) : 0;
  const std::int64_t perPerson =
      std::int64_t{r ? r->costPerLevel : kLadder.front().costPerLevel} * f.rankLV;

  // Every calling a child of destiny stands for counts, each once: once all are counted the other
  // children need not be asked after.
  constexpr unsigned kAll = (1u << a.destiny.size()) - 1;
  // Bit c stands for calling c, so with four callings the loop can stop once the value reaches 15.
  unsigned counted = 0;
  for (int id : gd.members()) {
    const Person& p = gd.npc(id);
    if (p.talent.aptitude != kDestiny) continue;
    counted |= gd.legends().callingsOf(p.talent.gift);
    if (counted == kAll) break;
  }
  for (std::size_t c = 0; c < a.destiny.size(); ++c) a.destiny[c] = (counted >> c & 1u) != 0;

  a.shops = f.shop * gd.random(-500, 500);
  a.rent = f.field * gd.random(10, 50);
  if (a.destiny[Shi]) a.official = gd.random(500, 3000);
  if (a.destiny[Wu]) a.martial = gd.random(500, 3000);
  // Replaces the ordinary shop yield drawn above instead of adding to it, and the rent below works
  // the same way. Four shops now bring 400 to 3996, where the ordinary rate could mean a loss.
  if (a.destiny[Shang]) a.shops = f.shop * gd.random(100, 1000);
  if (a.destiny[Yin]) a.rent = f.field * gd.random(100, 500);

  const std::int64_t income = a.official + a.martial + a.shops + a.rent + a.stipend;
  // Ten persons in a 子爵 clan at level 1 cost 10 * 15 * 1 + 5 = 155.
  a.cost = f.person * perPerson + 5;
  // Each term is bounded by the amounts it is made of, so the sum is exact; only the stored
  // result is held within the amounts' limit.
  a.money = std::clamp<std::int64_t>(f.money + income - a.cost, -kAmountLimit, kAmountLimit);
  // Exactly -10000 is not yet bankrupt. On bankruptcy the record keeps its old amount, and only
  // the returned account shows the new one.
  a.bankrupt = a.money < kBankruptcy;
  if (!a.bankrupt) f.money = a.money;
  return a;
}

}  // namespace qq
