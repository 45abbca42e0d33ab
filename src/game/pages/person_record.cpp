// Slot 8, the person record: one person with their parents, partners and children, each relative
// a button that moves the record to them, so the whole kinship web can be walked. It opens on the
// current head; the title opens the person card.
#include <string>
#include <vector>

#include "game/kinship.h"
#include "game/shell.h"

namespace qq {

namespace {

constexpr int kSlots = 10;

// "(亡)" for the dead, "(离)" for the living who left the family, nothing for the others.
std::string mark(const Person& p) {
  if (p.is_dead) return "(亡)";
  if (!p.is_family) return "(离)";
  return "";
}

class PersonRecordPage : public Page {
 public:
  explicit PersonRecordPage(MainGame& g) : Page(g, "person_record") {
    answerBack();
    answer("father", Click::Soft, [this](ui::Control& c) { checkID(c.field); });
    answer("openLover", Click::Soft, [this] { openLover(); });
    answer("openSon", Click::Soft, [this] { openSon(); });
    answer("MYData", Click::Soft, [this] { openData(); });
    needs({"empty", "generation", "noParents", "slot", "slotState"});
  }

  void open() override {
    Page::open();
    const int head = gd_.FamilyData.headId();
    showdata(gd_.exists(head) ? head : 0);
  }

  void back() override { shell_.TurnTO(Slot::FamilyInfo); }

 private:
  void checkID(int id) {
    lovers_.clear();
    children_.clear();
    hideSlots();
    showdata(id);
  }

  void showdata(int id) {
    shown_ = id;
    const Person& p = gd_.npc(id);
    screen.get("MYData").text = mark(p) + p.family + p.name + "（个人档案）";
    parent("fatherBT", "fatherState", "父:", p.father);
    parent("motherBT", "motherState", "母:", p.mother);
    screen.get("noParents").text = p.father == kNobody && p.mother == kNobody ? "先祖无从追溯" : "";

    lovers_ = partnersOf(gd_.FamilyData, id);
    children_ = childrenOf(gd_.FamilyData, id);
    ui::Control& lover = screen.get("openLover");
    lover.text = "他的伴侣 (" + std::to_string(lovers_.size()) + ")个";
    lover.visible = !lovers_.empty();
    ui::Control& son = screen.get("openSon");
    son.text = "他的子嗣 (" + std::to_string(children_.size()) + ")个";
    son.visible = !children_.empty();

    ui::Control& head = screen.get("generation");
    head.text.clear();
    for (const auto& [key, headId] : gd_.FamilyData.treeData.entries) {
      if (headId == id) {
        head.text = "第" + key + "代家主";
        break;
      }
    }
    openSon();
  }

  void parent(const char* button, const char* stateLine, const char* prefix, int id) {
    ui::Control& b = screen.get(button);
    ui::Control& line = screen.get(stateLine);
    b.visible = id != kNobody;
    line.visible = b.visible;
    if (!b.visible) return;
    const Person& p = gd_.npc(id);
    b.text = prefix + p.family + p.name + mark(p);
    b.field = id;
    _showdeath(line, id);
  }

  void openSon() {
    hideSlots();
    ui::Control& empty = screen.get("empty");
    empty.text.clear();
    if (children_.empty()) empty.text = gd_.npc(shown_).is_family ? "暂无子嗣" : "无其子嗣的信息";
    fill(children_, "(儿)", "(女)");
    tabs(false);
  }

  // Always has entries: its button is hidden for a person without partners.
  void openLover() {
    hideSlots();
    screen.get("empty").text.clear();
    fill(lovers_, "(夫)", "(妻)");
    tabs(true);
  }

  // Marriage, birth and adoption keep both lists within the ten slots; a longer list from an
  // edited save shows its first ten.
  void fill(const std::vector<int>& ids, const char* man, const char* woman) {
    for (int k = 0; k < kSlots && k < static_cast<int>(ids.size()); ++k) {
      const Person& p = gd_.npc(ids[static_cast<std::size_t>(k)]);
      ui::Control& b = screen.get("slot", k);
      b.text = (p.sex == Sex::Man ? man : woman) + p.family + p.name + mark(p);
      b.field = ids[static_cast<std::size_t>(k)];
      b.visible = true;
      ui::Control& line = screen.get("slotState", k);
      line.visible = true;
      _showdeath(line, b.field);
    }
  }

  void hideSlots() {
    for (int k = 0; k < kSlots; ++k) {
      screen.get("slot", k).visible = false;
      screen.get("slotState", k).visible = false;
    }
  }

  // The tab of the list on show stands pressed.
  void tabs(bool lovers) {
    screen.get("openLover").pressed = lovers;
    screen.get("openSon").pressed = !lovers;
  }

  // The state line of a person button: the person's fate text, empty for most.
  void _showdeath(ui::Control& line, int id) {
    // A person from a save of an earlier format gains the field, and the record is kept at once.
    if (gd_.repairState(id)) shell_.save();
    line.text = gd_.npc(id).state;
  }

  void openData() { shell_.showData(shown_); }

  int shown_ = 0;
  std::vector<int> lovers_, children_;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::PersonRecord, PersonRecordPage);

}  // namespace qq
