// Slot 14, the family at a glance and the hub of the browsing pages: the line of heads, the
// member list, the person record and the tips. It only reads the record.
#include <array>
#include <string>

#include "game/shell.h"
#include "game/xianghuo.h"

namespace qq {

namespace {

// The seven family-style values, in the order 贪 嗔 痴 恨 爱 恶 欲.
constexpr std::array<const char*, 7> kSkillLabels = {"tan0", "chen", "chi", "hen", "ai", "e", "yu"};

class FamilyInfoPage : public Page {
 public:
  explicit FamilyInfoPage(MainGame& g) : Page(g, "family_info") {
    answerBack();
    answer("familyMain", Click::Soft, [this] { treeMain(); });
    answer("treeData", Click::Firm, [this] { memberData(); });
    answer("chengyuanData", Click::Soft, [this] { treeData(); });
    answer("showTips", Click::Soft, [this] { shell_.TurnTO(Slot::Tips); });
    answer("clanTree", Click::Soft, [this] { shell_.TurnTO(Slot::ClanRegister); });
    answer("historyBook", Click::Soft, [this] { shell_.TurnTO(Slot::HistoryBook); });
    answer("historyCharts", Click::Soft, [this] { shell_.TurnTO(Slot::HistoryCharts); });
    needs({"field", "identity", "luck", "money", "person", "rank", "renown", "shop", "stability",
           "title"});
  }

  void open() override {
    Page::open();
    const FamilyRecord& f = gd_.FamilyData;
    Xianghuo(screen).showxianghuo(gd_);
    screen.get("title").text = f.name + "氏信息";
    for (std::size_t i = 0; i < kSkillLabels.size(); ++i)
      screen.get(kSkillLabels[i]).text = std::to_string(f.skill[i]);
    screen.get("person").text = std::to_string(f.person);
    screen.get("identity").text = toText(f.identity);
    screen.get("rank").text = f.rank + " 等级 " + std::to_string(f.rankLV);
    // Stability only means something to a ruling house; a stored value of any other clan is a
    // leftover and stays hidden.
    screen.get("stability").text =
        f.royal() ? std::to_string(f.stability) + " / 100" : "暂时无法查看";
    for (std::size_t i = 0; i < f.renown.size(); ++i)
      screen.get("renown", static_cast<int>(i)).text = std::to_string(f.renown[i]);
    screen.get("money").text = std::to_string(f.money);
    screen.get("field").text = std::to_string(f.field);
    screen.get("shop").text = std::to_string(f.shop);
    screen.get("luck").text = std::to_string(f.luck) + " / 100";
  }

  void back() override { shell_.TurnTO(Slot::YearOpening); }

  // The buttons "treeData" and "chengyuanData" cross their operations' names: the first calls
  // memberData, the second treeData.
 private:
  void treeMain() { shell_.TurnTO(Slot::LineOfHeads); }   // the line of heads
  void memberData() { shell_.TurnTO(Slot::MemberList); }  // the member list
  void treeData() { shell_.TurnTO(Slot::PersonRecord); }  // the person record
};

}  // namespace

QQ_REGISTER_PAGE(Slot::FamilyInfo, FamilyInfoPage);

}  // namespace qq
