// Slot 10, the first page of every year: the date, the weather and its picture, the year's history
// or the state of the clan's own dynasty, and the achievements reached. Every return from a side
// page runs these steps again for the same year.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "game/achievements.h"
#include "game/shell.h"
#include "game/xianghuo.h"
#include "game/year.h"

namespace qq {

namespace {

constexpr std::array<const char*, 10> kWeather = {"",     "瘟疫", "干旱", "洪水", "地震",
                                                  "冰雹", "风害", "寒潮", "霜害", "岁月静好"};
constexpr int kCalm = 9;
// Words made once: the page sets its picture at every visit.
const std::array<ui::Word, 4> kSeasons = {"sprite/event/chun.png", "sprite/event/xia.png",
                                          "sprite/event/qiu.png", "sprite/event/dong.png"};
const ui::Word kDisaster = "sprite/event/zaihai.png";

// What the page tells of the year's opening.
std::string storyOf(const YearOpening& o, const std::string& surname) {
  switch (o.kind) {
    case YearOpening::Kind::Quiet:
      break;
    case YearOpening::Kind::History:
      return o.history->Txt;
    case YearOpening::Kind::Dynasty:
      switch (o.dynasty) {
        case DynastyYear::Steady:
          return "王朝在平稳的运作中，真龙之气如果比社会稳定值低许多，就容易发生暴乱";
        case DynastyYear::FallenToDebt:
          return "因为王室腐败不堪，负债累累，最终国破家亡…………" + surname +
                 "的王朝就此结束，家族故事也就此结束…………";
        case DynastyYear::Overthrown:
          return "因为民不聊生，王室腐败不堪，不满者起兵发难，最终推翻了" + surname +
                 "的王朝，家族故事也就此结束…………";
        case DynastyYear::Unrest:
          return "社会稳定值太低，发生动乱，所有的家风属性下降10";
      }
  }
  return "百姓生活一片祥和，安居乐业，长养子孙，家风在不知不觉的变化中";
}

class YearOpeningPage : public Page {
 public:
  explicit YearOpeningPage(MainGame& g) : Page(g, "year_opening") {
    answerNext();
    answerAutoMode();
    answerFastForward();
    answer("tuomeng", Click::Firm, [this] { shell_.TurnTO(Slot::DreamGuidance); });
    answer("checkData", Click::Soft, [this] { shell_.TurnTO(Slot::FamilyInfo); });
    needs({"bg_pic", "date", "dynasty", "story", "weather"});
  }

  void open() override {
    FamilyRecord& f = gd_.FamilyData;
    Page::open();
    Xianghuo(screen).showxianghuo(gd_);

    gd_.LoadChengjiu();
    for (std::size_t i = 0; i < kAchievements.size(); ++i) {
      const Achievement& a = kAchievements[i];
      if (a.reached(f) && !gd_.chengjiu[kAchievementFlags[i]]) gd_.AddChengjiu(a.id, a.text);
    }

    screen.get("next").visible = !gd_.is_jump;
    screen.get("checkData").visible = !gd_.is_jump;
    screen.get("tuomeng").visible = !gd_.is_jump && f.makeDream;

    screen.get("date").text = f.year < 0 ? "公元前    " + std::to_string(-f.year) + " 年"
                                         : "公元    " + std::to_string(f.year) + " 年";
    screen.get("weather").text =
        f.weather >= 1 && f.weather <= kCalm ? kWeather[static_cast<std::size_t>(f.weather)] : "";
    screen.get("bg_pic").picture =
        f.weather == kCalm ? kSeasons[static_cast<std::size_t>(gd_.random(0, 4))] : kDisaster;
    const YearOpening opening = openYear(gd_);
    screen.get("dynasty").text =
        opening.kind == YearOpening::Kind::Dynasty
            ? "架空 " + f.wangchao.name + std::to_string(f.wangchao.years) + " 年"
            : "";
    screen.get("story").text = storyOf(opening, f.name);
    // A year that ends the dynasty or shakes it is not saved: the next step decides.
    if (opening.kind == YearOpening::Kind::Dynasty && opening.dynasty != DynastyYear::Steady)
      return jump_check();
    goon();
  }

  void next() override {
    shell_.TurnTO(gd_.FamilyData.ended() ? Slot::GameEnd : Slot::YearlyKeywords);
  }

 private:
  void goon() {
    if (gd_.FamilyData.year == kFoundingYear && gd_.yindao == 0) {
      waitTalkEnd([this] {
        gd_.yindao = 1;
        saveAndWait();
      });
      shell_.showTalk("new05");
      return;
    }
    saveAndWait();
  }

  void saveAndWait() {
    shell_.save();
    jump_check();
  }
};

}  // namespace

QQ_REGISTER_PAGE(Slot::YearOpening, YearOpeningPage);

}  // namespace qq
