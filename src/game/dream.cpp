#include "game/dream.h"

#include <algorithm>
#include <cstdlib>

namespace qq {

namespace {

constexpr int kAttrItems = 70;  // ids 1..70: ten per attribute
constexpr int kGreatItem = 71;  // a random attribute +50

}  // namespace

DreamEffect dreamEffect(GameData& gd, int itemId) {
  if (itemId == kFreeDream) {
    const int attr = gd.random(0, 7);
    return {attr, gd.random(-1, 2)};
  }
  if (itemId == kGreatItem) return {gd.random(0, 7), 50};
  if (itemId < 1 || itemId > kAttrItems) return {0, 0};
  const int attr = (itemId - 1) / 10;
  const int place = (itemId - 1) % 10 + 1;  // 1..10 within the attribute's block
  if (place <= 4) return {attr, gd.random(-30, -10)};
  if (place == 5) return {attr, -20};
  if (place <= 9) return {attr, gd.random(10, 30)};
  return {attr, attr == Yu ? 50 : 20};
}

DreamEffect sendDream(GameData& gd, int itemId) {
  gd.DelItem(itemId);
  const DreamEffect e = dreamEffect(gd, itemId);
  FamilyRecord& f = gd.FamilyData;
  int& value = f.skill.at(static_cast<std::size_t>(e.attr));
  value = std::clamp(value + e.change, 0, 100);
  f.makeDream = false;
  gd._savedata();
  gd.dream_value = {e.attr, e.change};
  return e;
}

DreamReport dreamReport(const DreamEffect& e) {
  const std::string name = kSkillNames.at(static_cast<std::size_t>(e.attr));
  if (e.change < 0)
    return {"根据老祖宗的梦中训诫进行了一些整顿，家风改变了不少………", "good",
            "家风属性：" + name + "    下降   " + std::to_string(std::abs(e.change))};
  if (e.change > 0)
    return {"族人感悟了老祖宗的梦中训诫，让一些家风变得更为极端……", "bad",
            "家风属性：" + name + "    增加   " + std::to_string(e.change)};
  return {"争论了许久，也没有得出什么结论。老祖宗的训诫又被抛到族人的脑后了……", "",
          "家风毫无改变……族人依然我行我素"};
}

}  // namespace qq
