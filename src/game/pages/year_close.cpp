// Slot 16, the year close: the family's accounts, one step at a time, each shown until next.
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/pages/year_close.h"

#include "game/shell.h"
#include "game/xianghuo.h"

namespace qq {

namespace {

// Takes the clan through its year-end accounts and puts each on the page as words and a picture.
// Opening the page first looks for an end of the game, then runs the first account; each later
// step asks the game rules for a result, has a closeShow overload word it and passes it to show. A
// step without a result falls straight into the one after it, so step_ records the last step run
// and next() resumes from there. The walk leaves for the year's advance, or for the game's end.
constexpr const char* kAccountsPicture = "sprite/event/zongjie.png";
constexpr const char* kRankPicture = "sprite/event/huofeng.png";

// By calling: 仕途 武道 商道 隐者.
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

CloseShow closeShow(const RenownBonus& b) {
  if (!b.calling)
    return {"今年的家族众人也在努力生活，为了能做出光宗耀祖的事业而努力", kAccountsPicture};
  // The calling's value is the index, so the order of kBonusTexts must follow that of the
  // callings; at() throws for a value outside 0..3.
  return {kBonusTexts.at(static_cast<std::size_t>(*b.calling)), kAccountsPicture};
}

CloseShow closeShow(const RoyalTaxes& t) {
  return {
      "今年的税收是…" + n(t.tax) + "社会稳定有所动荡…希望明年也是一个风调雨顺，百姓安康的好年。",
      kAccountsPicture};
}

CloseShow closeShow(const Disasters&) {
  return {"由于今年灾害不断，家族众人的身体情况也受到了不小影响……希望他们健康吧。",
          kAccountsPicture};
}

// The war's words stand over the picture already up.
CloseShow closeShow(const War& w) {
  switch (w.kind) {
    case War::Kind::FundedTheFront:
      return {"由于今年战乱不断，家族出钱资助前线战士，获得了不少武道声望", ""};
    case War::Kind::FedTheRefugees:
      return {"由于今年战乱不断，家族乐善好施，布施粥饭给难民，获得了不少隐者声望", ""};
    case War::Kind::Losses:
      break;
  }
  return {"由于今年战乱不断，家族的生意收到了不少影响…损失了" + n(w.loss) + "两，生活不易啊", ""};
}

CloseShow closeShow(const Promotion& p) {
  return {"家族因为名望提升，获得了“" + std::string(p.rank) +
              "”的封号，每年可获得额外的俸禄，但家族人均花费也会提升到" + n(p.figure) + "两",
          kRankPicture};
}

CloseShow closeShow(const RankLoss&) {
  return {kRankLossLine, kRankPicture};
}

CloseShow closeShow(const Account& a) {
  // Put together in place: every year shows one, and a chain of joined pieces makes a string for
  // each piece.
  CloseShow s{{}, kAccountsPicture};
  std::string& text = s.text;
  text.reserve(320);
  // Adds label, number and tail to the text. to_chars writes no terminator, so the digits end at
  // the pointer it returns; 24 characters hold any 64-bit value, which needs 20 at most with its
  // sign.
  const auto amount = [&text](std::string_view before, std::int64_t v, std::string_view after) {
    std::array<char, 24> digits;
    text.append(before).append(digits.data(), std::to_chars(digits.begin(), digits.end(), v).ptr);
    text.append(after);
  };
  // Official and martial income appear only with a destined member of that calling, while shops
  // and rent are always listed and only their wording changes.
  if (a.destiny[Shi]) amount("天命之子让家族在仕途上获得了", a.official, "两,");
  if (a.destiny[Wu]) amount("天命之子让家族在武道上获得了", a.martial, "两,");
  if (a.destiny[Shang])
    amount("天命之子让家族在店铺上获得了", a.shops, "两,");
  else
    amount("店铺盈亏", a.shops, "两");
  if (a.destiny[Yin])
    amount("天命之子让家族在田地上获得了", a.rent, "两,");
  else
    amount("田地收租", a.rent, "两");
  amount(" 族人支出 ", a.cost, " 两，目前资产");
  amount("", a.money, "两");
  // Only a debt adds the warning: -50 prints "-50两" and then this line, while 0 ends at "0两".
  if (a.money < 0) text += "，现在只能靠借钱维持生活…再不找点靠谱的营生，一大家子人都会饿死的。";
  return s;
}

namespace {

// The last step run; a step with nothing to show runs the next at once.
enum class Step { None, Bonus, Disaster, War, Promotion, RankLoss, Money };

class YearClosePage : public Page {
 public:
  explicit YearClosePage(MainGame& g) : Page(g, "year_close") {
    answerNext();
    answerAutoMode();
    answerFastForward();
    needs({"bg_pic", "story"});
  }

  void open() override {
    Page::open();
    FamilyRecord& f = gd_.FamilyData;
    Xianghuo(screen).showxianghuo(gd_);
    if (f.year == kFinalYear) {
      f.end = EndCode::FinalYear;
      return shell_.TurnTO(Slot::GameEnd);
    }
    if (f.ended()) return shell_.TurnTO(Slot::GameEnd);
    // The head count is refreshed before the save so the saved record carries it; the save also
    // precedes the first account.
    f.person = static_cast<int>(gd_.choiceNPCList(1).size());
    shell_.save();
    if (f.person == 0) {
      f.end = EndCode::NoHeir;
      return shell_.TurnTO(Slot::GameEnd);
    }
    bonus();
  }

  void next() override {
    // Picks the step after the last one run, not the last one asked for: with no disaster and no
    // war, a promotion shown after the bonus leaves step_ at Promotion, and next goes on to
    // demote().
    switch (step_) {
      case Step::Bonus:
        return disaster();
      case Step::Disaster:
        return warStep();
      case Step::War:
        return promote();
      case Step::Promotion:
        return demote();
      case Step::RankLoss:
        return money();
      case Step::None:
      case Step::Money:
        break;
    }
    shell_.TurnTO(Slot::YearAdvance);
  }

 private:
  void bonus() {
    // Set before show(), as in every step, because next() reads it to find the way on. This step
    // has something to show for either kind of clan.
    step_ = Step::Bonus;
    show(gd_.FamilyData.royal() ? closeShow(royalTaxes(gd_)) : closeShow(renownBonus(gd_)));
  }
  void disaster() {
    step_ = Step::Disaster;
    // An empty result means there is nothing to tell, and the war step runs within the same call.
    if (auto d = disasters(gd_)) return show(closeShow(*d));
    warStep();
  }
  void warStep() {
    step_ = Step::War;
    if (auto w = war(gd_)) return show(closeShow(*w));
    promote();
  }
  void promote() {
    step_ = Step::Promotion;
    if (auto p = promotion(gd_)) return show(closeShow(*p));
    demote();
  }
  void demote() {
    step_ = Step::RankLoss;
    if (auto l = rankLoss(gd_)) return show(closeShow(*l));
    money();
  }
  void money() {
    step_ = Step::Money;
    // A ruling clan keeps no household account: its money moves with the taxes.
    if (gd_.FamilyData.royal()) return shell_.TurnTO(Slot::YearAdvance);
    const Account a = moneyAccount(gd_);
    if (a.bankrupt) {
      // The end code is set before the save so that the saved game is already over.
      gd_.FamilyData.end = EndCode::Bankrupt;
      shell_.save();
      return shell_.TurnTO(Slot::GameEnd);
    }
    show(closeShow(a));
  }

  void show(const CloseShow& s) {
    screen.get("story").text = s.text;
    // War's empty picture keeps the accounts picture, which both the bonus and the disaster step
    // put up.
    if (!s.picture.empty()) screen.get("bg_pic").picture = s.picture;
    jump_check();
  }

  Step step_ = Step::None;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::YearClose, YearClosePage);

}  // namespace qq
