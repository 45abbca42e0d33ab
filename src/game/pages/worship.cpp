// Slot 17, the ancestor worship of every fourth year: the descendants' offering (which moves the
// year on), one petition heard for incense and settled by two attribute checks, the household
// split, the way to the incense shops, and, for a clan grown mighty, the rising against the
// ruling dynasty. The page always waits for the player, auto mode or not.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/pages/worship.h"

#include "game/dream.h"
#include "game/face_widget.h"
#include "game/life_rules.h"
#include "game/royal.h"
#include "game/shell.h"
#include "game/xianghuo.h"
#include "game/year.h"
#include "ui/palette.h"

namespace qq {

namespace {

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

}  // namespace

const PetitionText& petitionText(int event) {
  return kTexts.at(static_cast<std::size_t>(event - 1));
}

std::string conditionText(const PetitionCheck& check) {
  return (check.below ? "<" : ">=") + std::to_string(check.threshold);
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

namespace {

constexpr int kIncensePerMember = 20;
constexpr const char* kSuccess = "成功";
constexpr const char* kFailure = "失败";

// Controls that show and hide together. A name ending in '*' stands for every control whose name
// begins with what precedes it. Groups are made once, before any page, each with a bit of its own.
class Group {
 public:
  Group(std::initializer_list<std::string_view> names) : bit_(std::uint32_t{1} << all().size()) {
    for (std::string_view n : names) {
      if (n.ends_with('*'))
        starts_.push_back(n.substr(0, n.size() - 1));
      else
        words_.emplace_back(n);
    }
    all().push_back(this);
  }
  bool has(const ui::Word& name) const {
    return std::find(words_.begin(), words_.end(), name) != words_.end() ||
           std::any_of(starts_.begin(), starts_.end(),
                       [&](std::string_view s) { return name.starts_with(s); });
  }
  std::uint32_t bit() const { return bit_; }
  static std::vector<const Group*>& all() {
    static std::vector<const Group*> groups;
    return groups;
  }

 private:
  std::vector<ui::Word> words_;
  std::vector<std::string_view> starts_;
  std::uint32_t bit_;
};

const Group kChoice = {"yes", "no"};
const Group kStory = {"story", "bg"};
const Group kText = {"txt_frame", "txt"};
const Group kEventPage = {"eventpage*", "txt2", "event2_*", "event3_*"};
const Group kEventEnd = {"endtxt", "gonext2"};
const Group kZaofan = {"zaofan*"};
const Group kShops = {"buyrenown", "buytuomeng"};
const Group kMenu = {"next", "buyItem", "apart"};
const Group kItemMenu = {"buyItem", "apart"};
const Group kHeadPanel = {"sp", "name", "name_rule"};
const Group kGoNext = {"gonext"};
const Group kListen = {"listen"};
const Group kListenGoNext = {"listen", "gonext"};
const Group kNextBuy = {"next", "buyItem"};
const Group kRisingGoNext = {"zaofan_gonext2"};

// The groups each control of a screen belongs to, a bit for each group. The page is made at every
// visit and its controls are the same each time, so the last screen's answer is kept with the names
// it was made for.
std::vector<std::uint32_t> groupsOf(const ui::Screen& screen) {
  struct Last {
    std::vector<ui::Word> names;
    std::vector<std::uint32_t> groups;
  };
  static thread_local Last last;
  const auto& cs = screen.controls;
  const bool same = last.names.size() == cs.size() &&
                    std::equal(cs.begin(), cs.end(), last.names.begin(),
                               [](const ui::Control& c, const ui::Word& w) { return c.name == w; });
  if (!same) {
    last.names.clear();
    last.groups.clear();
    for (const ui::Control& c : cs) {
      std::uint32_t in = 0;
      for (const Group* g : Group::all())
        if (g->has(c.name)) in |= g->bit();
      last.names.push_back(c.name);
      last.groups.push_back(in);
    }
  }
  return last.groups;
}

// Where the page stands: what the yes/no pair answers and where the way on leads.
enum class Step {
  Offering,      // the offering is still to be made
  Petition,      // made; a petition may be heard
  Split,         // the household split is asked
  Rising,        // the rising is asked
  RisingJoined,  // the clan rises: the way on shows its supports
  YearDone,      // the rising won: the way on ends the worship
  Wiped,         // the rising failed: the way on ends the game
};

class WorshipPage : public Page {
 public:
  explicit WorshipPage(MainGame& g) : Page(g, "worship") {
    // The result picture lies over the portrait, which is added after the layout.
    ui::Control state = screen.get("state");
    screen.removePrefix("state");
    screen.add(state);
    answerNext();
    answer("listen", Click::None, [this] { listen(); });
    answer("gonext", Click::None, [this] { gonext(); });
    answer("yes", Click::Reply, [this] {
      choice_ = true;
      checkAnswer();
    });
    answer("no", Click::Reply, [this] {
      choice_ = false;
      checkAnswer();
    });
    answer("gonext2", Click::Reply,
           [this] { step_ == Step::RisingJoined ? endFan() : endEvent(); });
    answer("apart", Click::Soft, [this] { apart(); });
    answer("buyItem", Click::Soft, [this] {
      show(kItemMenu, false);
      show(kShops, true);
    });
    answer("buyrenown", Click::Soft, [this] { shell_.TurnTO(Slot::RenownShop); });
    answer("buytuomeng", Click::Soft, [this] { shell_.TurnTO(Slot::ItemShop); });
    needs({"bg", "endtxt", "name", "txt", "txt2", "zaofan_event3", "zaofan_event4", "zaofan_event5",
           "zaofan_event6", "zaofan_txt2"});
    groups_ = groupsOf(screen);
  }

  void open() override {
    Page::open();
    // Before the offering advances the year: the clan's first worship is in its fourth year.
    const bool firstWorship = gd_.FamilyData.year < kFoundingYear + 4;
    shell_.audio().playBGM("sp");
    head_ = gd_.FamilyData.headId();
    xianghuo_.showxianghuo(gd_);
    for (const Group* g : {&kChoice, &kEventPage, &kEventEnd, &kZaofan, &kShops, &kMenu})
      show(*g, false);
    show(kText, true);
    setHead(false);
    gd_.happened(Happening::Worship);
    if (rebellionOffered(gd_.FamilyData)) {
      gd_.happened(Happening::RebellionOffer);
      zaofan();
    } else {
      addhonor();
    }
    // The page always waits for the player; what happened here still ends a fast-forward.
    fastForwardCheck();
    // What incense is for is taught here, where the player first receives it.
    if (firstWorship) shell_.showTalk("new06");
  }

  void next() override {
    shell_.audio().playSE_ui("effect2");
    shell_.audio().playBGM("sp");
    shell_.TurnTO(Slot::YearOpening);
  }

 private:
  void show(const Group& g, bool visible) {
    for (std::size_t i = 0; i < groups_.size(); ++i)
      if (groups_[i] & g.bit()) screen.controls[i].visible = visible;
  }
  void say(const std::string& text) { screen.get("txt").text = text; }
  std::string headName() const { return gd_.npc(head_).family + gd_.npc(head_).name; }
  // "家主<name>感悟了老祖宗的训诫……": how every answer of the head begins.
  std::string heeded() const { return "家主" + headName() + "感悟了老祖宗的训诫……"; }

  // The head panel: portrait, name and, once there is one, the result picture.
  void setHead(bool visible) {
    show(kHeadPanel, visible);
    face_.setVisible(visible);
    ui::Control& state = screen.get("state");
    state.visible = visible && !state.picture.empty();
    if (!visible) return;
    face_.changeFace(gd_, head_);
    screen.get("name").text = headName();
  }

  void setHonor(std::int64_t honor) {
    gd_.FamilyData.honor = clampHonor(honor);
    xianghuo_.showxianghuo(gd_);
  }

  // --- the offering and the petition

  void addhonor() {
    show(kMenu, false);
    show(kGoNext, true);
    show(kStory, true);
    setHead(false);
    const std::int64_t amount = std::int64_t{gd_.FamilyData.person} * kIncensePerMember;
    say("新元承舊歲,展敬至陵塋,祖考音容在,孫兒愧怍情。祖宗保佑，今年奉上香火" +
        std::to_string(amount) + "，请保佑子孙们阖家安康");
    setHonor(gd_.FamilyData.honor + amount);
    yearAdvance(gd_);
    screen.get("listen").text = "聆听子孙祈愿(花费" + std::to_string(kPetitionPrice) + "香火)";
    show(kListen, true);
    step_ = Step::Petition;
  }

  void listen() {
    if (gd_.FamilyData.honor < kPetitionPrice) return say("香火值不足，无法回应子孙的请愿");
    shell_.audio().playSE_ui("zhi3");
    show(kListenGoNext, false);
    setHonor(gd_.FamilyData.honor - kPetitionPrice);
    checkEvent();
  }

  void checkEvent() {
    setHead(true);
    event_ = drawPetition(gd_);
    say("家主" + headName() + petitionText(event_).ask);
    show(kChoice, true);
  }

  void checkAnswer() {
    show(kChoice, false);
    if (step_ == Step::Petition) {
      show(kText, false);
      show(kEventPage, true);
      return doEvent();
    }
    if (step_ == Step::Split) return answerSplit();
    if (step_ == Step::Rising) return doZaofan();
  }

  void doEvent() {
    rows_ = drawChecks(gd_);
    screen.get("txt2").text = petitionText(event_).heading;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const std::string p = i == 0 ? "event2_" : "event3_";
      const PetitionCheck& r = rows_[i];
      screen.get(p + "name").text = kAttrNames.at(static_cast<std::size_t>(r.attr));
      screen.get(p + "cond").text = conditionText(r);
      screen.get(p + "value").text =
          std::to_string(gd_.FamilyData.skill.at(static_cast<std::size_t>(r.attr)));
      screen.get(p + "adjust").text = "";
      screen.get(p + "result").text = "";
    }
    waits.after(1, [this] {
      shell_.audio().playSE_ui("zhi3");
      drawAdjustments(gd_, rows_, choice_);
      for (std::size_t i = 0; i < rows_.size(); ++i) {
        const int a = rows_[i].adjust;
        rowControl(i, "adjust").text = (a >= 0 ? "+" : "") + std::to_string(a);
      }
      waits.after(1, [this] {
        shell_.audio().playSE_ui("effect2");
        for (std::size_t i = 0; i < rows_.size(); ++i) {
          ui::Control& result = rowControl(i, "result");
          const bool ok = rows_[i].passes(gd_.FamilyData.skill);
          result.text = ok ? kSuccess : kFailure;
          result.color = ok ? ui::palette::kInk : ui::palette::kSeal;
        }
        waits.after(1, [this] { showEventEnd(); });
      });
    });
  }

  ui::Control& rowControl(std::size_t row, const char* part) {
    return screen.get(std::string(row == 0 ? "event2_" : "event3_") + part);
  }

  void showEventEnd() {
    const std::array<int, 7>& skill = gd_.FamilyData.skill;
    const bool success = petitionSucceeds(gd_, rows_[0].passes(skill), rows_[1].passes(skill));
    ui::Control& end = screen.get("endtxt");
    end.text = success ? kSuccess : kFailure;
    end.color = success ? ui::palette::kInk : ui::palette::kSeal;
    show(kEventEnd, true);
    shell_.audio().playSE_ui("effect3");
    say(petitionStory(petitionOutcome(gd_, event_, success)));
    shell_.save();
  }

  void endEvent() {
    show(kEventPage, false);
    show(kEventEnd, false);
    setHead(false);
    show(kStory, true);
    show(kMenu, true);
    show(kText, true);
  }

  void gonext() {
    shell_.audio().playSE_ui("zhi3");
    show(kMenu, true);
    show(kListenGoNext, false);
    if (step_ == Step::Offering) return addhonor();
    if (step_ == Step::RisingJoined) return startFanPanel();
    if (step_ == Step::YearDone) {
      shell_.save();
      return next();
    }
    if (step_ == Step::Wiped) {
      shell_.save();
      return shell_.TurnTO(Slot::GameEnd);
    }
  }

  // --- the household split

  void apart() {
    step_ = Step::Split;
    show(kMenu, false);
    show(kStory, false);
    setHead(true);
    say("家主" + headName() +
        "在带领族人祭祀祖先时，看到了烛火摇曳，难道老祖宗是暗示现在是分家的良机吗？");
    show(kChoice, true);
  }

  void answerSplit() {
    FamilyRecord& f = gd_.FamilyData;
    if (choice_) {
      splitHousehold(gd_, head_);
      say(heeded() + "决定从今日起分家，所有家产分出一半，家族开启新的篇章");
      f.money /= 2;  // toward zero, debts included
      f.apartTime += 1;
      f.person = static_cast<int>(gd_.choiceNPCList(1).size());
      shell_.save();
    } else {
      say(heeded() + "决定暂时不分家。");
    }
    show(kNextBuy, true);
    show(kChoice, false);
  }

  // --- the rising

  void zaofan() {
    step_ = Step::Rising;
    show(kListenGoNext, false);
    setHead(true);
    say("现在家族已成鼎盛之势，王权已经忌惮我们家族许久，是时候让" + gd_.npc(head_).family +
        "氏成为天下第一族了！请祖宗保佑我们大事得成！光宗耀祖！");
    show(kChoice, true);
  }

  void doZaofan() {
    if (choice_) {
      say(heeded() + "现在就是我们的时代了！！！让我们召集所有的支持力量，为家族的大业而奋斗！");
      step_ = Step::RisingJoined;
    } else {
      say(heeded() + "看来现在还不是时候，还是再忍耐下吧！");
      step_ = Step::Offering;
    }
    show(kGoNext, true);
  }

  void startFanPanel() {
    show(kMenu, false);
    show(kText, false);
    show(kGoNext, false);
    setHead(false);
    show(kStory, true);
    screen.get("bg").picture = "sprite/event/moufan.png";
    show(kZaofan, true);
    startFan();
  }

  void startFan() {
    show(kRisingGoNext, false);
    for (const char* row :
         {"zaofan_event3", "zaofan_event4", "zaofan_event5", "zaofan_event6", "zaofan_txt2"})
      screen.get(row).text = "";
    rising_ = drawRebellion(gd_);
    zaofan_end_ = rising_.succeeds();
    reveal(0);
  }

  // One step of the reveal a second: the four supports, then the army, then the way on.
  void reveal(std::size_t step) {
    waits.after(1, [this, step] {
      if (step == rising_.support.size() + 1) return show(kRisingGoNext, true);
      shell_.audio().playSE_ui("zhi3");
      if (step < rising_.support.size())
        screen.get("zaofan_event" + std::to_string(step + 3)).text =
            std::to_string(rising_.support[step]);
      else
        screen.get("zaofan_txt2").text =
            rising_.dynasty + "大军数量：" + std::to_string(rising_.army);
      reveal(step + 1);
    });
  }

  void endFan() {
    show(kZaofan, false);
    show(kStory, false);
    show(kText, true);
    show(kGoNext, true);
    FamilyRecord& f = gd_.FamilyData;
    const std::string surname = gd_.npc(head_).family;
    if (zaofan_end_) {
      say("家主" + headName() + "带领族人和支持者推翻了当朝王权，成立了新的王朝，史称" + surname +
          "氏王朝！");
      foundDynasty(f, surname);
      step_ = Step::YearDone;
    } else {
      step_ = Step::Wiped;
      f.end = EndCode::RebellionFailed;
      screen.get("state").picture = "sprite/event/bad.png";
      say("家主" + headName() +
          "带领族人和支持者妄图推翻当朝政权，可惜势单力薄，终究是飞蛾扑火一场…最终全族被灭，可悲可"
          "叹……");
    }
    setHead(true);
  }

  Face face_{screen, "face_", "face_area"};
  Xianghuo xianghuo_{screen};
  std::vector<std::uint32_t> groups_;  // of each control, as groupsOf tells them
  Step step_ = Step::Offering;
  bool choice_ = false;
  int event_ = 0;
  int head_ = kNobody;
  std::array<PetitionCheck, 2> rows_{};
  Rebellion rising_;
  bool zaofan_end_ = false;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::Worship, WorshipPage);

}  // namespace qq
