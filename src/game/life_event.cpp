#include "game/life_event.h"

#include <fmt/format.h>
#include <initializer_list>
#include <string_view>

#include "game/life_talent.h"

namespace qq {

namespace {

// A member's turn tells one of these nearly every year, so the text is put together in one piece
// of storage rather than through a temporary for each part.
std::string joined(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string out;
  out.reserve(size);
  for (std::string_view part : parts) out.append(part);
  return out;
}

}  // namespace

std::string lifeEventText(const GameData& gd, const LifeEvent& e) {
  using K = LifeEvent::Kind;
  const Person& p = gd.npc(e.person);
  const bool woman = p.sex == Sex::Woman;
  const std::string_view ceremony = woman ? "年满15岁，举办及笄礼" : "年满20岁，举行成人礼";
  // A bride who leaves takes a dowry and brings in the betrothal gifts; a spouse who comes in the
  // other way round. Only the four weddings say what they cost.
  const auto wedding = [&](std::string_view opening, std::string_view first,
                           std::string_view second, std::string_view closing) {
    const bool leaves = e.kind == K::MarriedOut || e.kind == K::Remarried;
    const fmt::format_int paid(e.paid), received(e.received);
    return joined({opening,
                   first,
                   second,
                   closing,
                   {paid.data(), paid.size()},
                   "两,获得",
                   leaves ? "聘礼" : "嫁妆",
                   {received.data(), received.size()},
                   "两"});
  };
  switch (e.kind) {
    case K::FrailDeath:
      return joined({p.name, "因为身体羸弱，重病不治而亡。"});
    case K::FirstBirthday:
      return joined({p.name, "年满一岁，举办抓周，愿他健康成长"});
    case K::NewAptitude:
      return joined({p.name, "年满一岁，举办抓周，获得新的天资：",
                     kTalentNames[static_cast<std::size_t>(p.talent.aptitude)]});
    case K::DestinyShown:
      return joined({p.name,
                     "年满一岁，举办抓周。突然展示出了非凡的一面，众人皆称：此子以后必成大事！！("
                     "真龙之运可以积累了)"});
    case K::ComingOfAge:
      return joined({p.name, ceremony, woman ? "，祝福她越来越美丽" : "，愿他成为家族的顶梁柱"});
    case K::NewGift:
      return joined({p.name, ceremony, "，获得新的天赋：", p.talent.gift});
    case K::LegendShown:
      return joined({p.name, ceremony, woman ? "。她" : "。他", "已经展示出自己灵魂中来自传奇名人",
                     p.talent.gift, "的才华，将带领族人走向辉煌。"});
    case K::Birth:
      return joined(
          {p.name, "十月怀胎顺利分娩，为家族再添一个新成员，人丁兴旺的家族，令人倍感安心。"});
    case K::MarriedOut:
      return wedding(p.name, "嫁给 ", e.name, "，两人共结连理，希望她在新的家族获得幸福，付出嫁妆");
    case K::Remarried:
      return wedding(p.name, "与夫家合离，改嫁给了 ", e.name,
                     "，希望她在新的家族获得幸福，付出嫁妆");
    case K::HusbandMarriedIn:
      return wedding(e.name, "入赘，与", p.name,
                     "共结连理，祖宗保佑他们为本家族开枝散叶，付出聘礼");
    case K::WifeMarriedIn:
      return wedding(p.name, " 娶了 ", e.name,
                     "，两人共结连理，祖宗保佑他们为本家族开枝散叶，付出聘礼");
    case K::OldAge: {
      const fmt::format_int age(p.age);
      return joined({p.name, "寿终正寝，享年", {age.data(), age.size()}, "岁"});
    }
    case K::SteppedDown:
      return joined({p.name, "由于年纪渐长，有心无力，决定将家主之位交出"});
    case K::HouseholdSplit:
      return joined(
          {"家主", p.name, "认为家里人口过多，内部矛盾不断，生活负担太大，决定执行分家。"});
    case K::Invention:
      return joined(
          {p.name, "发挥了自己的专长，研究发明出了 ", e.name, " 为家族增加了无限的荣耀！！"});
  }
  return {};
}

}  // namespace qq
