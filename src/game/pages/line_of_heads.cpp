// Slot 24, the line of heads: one person with up to ten children, joined by drawn lines. Children
// who came to head the clan are marked in bold red, and each shows how many children of their own
// they have. Slots without a child are not drawn. The player follows the line down to a child or up
// to the parent of the clan's own blood.
#include <string>
#include <vector>

#include "game/kinship.h"
#include "game/shell.h"
#include "ui/palette.h"

namespace qq {

namespace {

constexpr int kChildSlots = 10;
constexpr float kStem = 55;    // from the shown person to the bar of the child column
constexpr float kBranch = 15;  // from that bar to each child

class LineOfHeadsPage : public Page {
 public:
  explicit LineOfHeadsPage(MainGame& g) : Page(g, "line_of_heads") {
    answerBack();
    answer("MainDataBT", Click::Soft, [this](ui::Control& c) { MainDataNext(c.field); });
    answer("backMainData", Click::Soft, [this] { backPage(); });
    needs({"generation", "status"});
  }

  void open() override {
    Page::open();
    drawLinks();
    // A record whose head entry is gone (an edited save) opens on the founder instead of nowhere.
    const int head = gd_.FamilyData.headId();
    showMainData(gd_.exists(head) ? head : 0);
  }

  void back() override { shell_.TurnTO(Slot::FamilyInfo); }

 private:
  static std::string childName(int k) { return "MainDataBT" + std::to_string(k); }
  static std::string countName(int k) { return "num" + std::to_string(k); }

  void MainDataNext(int id) { showMainData(id); }

  void showMainData(int id) {
    const FamilyRecord& f = gd_.FamilyData;
    ui::Control& shown = screen.get("MainDataBT");
    shown.field = id;
    ui::Control& status = screen.get("status");
    ui::Control& generation = screen.get("generation");
    screen.get("backMainData").visible = true;
    status.text.clear();
    generation.text.clear();

    const Person& p = gd_.npc(id);
    if (p.apart) status.text = "已离家，不再为本家传承";
    for (int g = 1; g <= static_cast<int>(f.treeData.entries.size()); ++g) {
      if (f.treeData.get(std::to_string(g)) == id) {
        generation.text = "第" + std::to_string(g) + "代家主";
        break;
      }
    }
    if (id == 0) {
      screen.get("backMainData").visible = false;
      status.text = "家族初代创始人";
    }
    shown.text = p.identity ? "(家主)" + p.name : p.name;
    // The shown person is marked like a child when they headed the clan, so that the red of the
    // hint holds on both sides of the lines.
    headMark(shown, p.identity || !generation.text.empty());

    for (int k = 1; k <= kChildSlots; ++k) {
      ui::Control& b = screen.get(childName(k));
      b.disabled = true;
      b.visible = false;
      b.text.clear();
      b.field = kNobody;
      headMark(b, false);
    }
    int filled = 0;
    for (int child : childrenOf(f, id)) {
      if (filled == kChildSlots) break;
      ui::Control& b = screen.get(childName(++filled));
      b.field = child;
      b.text = gd_.npc(child).name;
      b.disabled = false;
      b.visible = true;
    }
    // Entries keep the order of the generations, so the first match of each head is its mark.
    for (const auto& entry : f.treeData.entries) {
      for (int k = 1; k <= kChildSlots; ++k) {
        ui::Control& b = screen.get(childName(k));
        if (b.field == entry.second) {
          headMark(b, true);
          break;
        }
      }
    }
    for (int k = 1; k <= kChildSlots; ++k) {
      const int child = screen.get(childName(k)).field;
      ui::Control& count = screen.get(countName(k));
      const int n = child == kNobody ? 0 : countChildren(gd_.FamilyData, child);
      count.visible = n > 0;
      count.text = n > 0 ? "子嗣 " + std::to_string(n) : "";
    }
  }

  static void headMark(ui::Control& b, bool head) {
    b.color = head ? ui::palette::kSeal : ui::palette::kBlack;
    b.bold = head;
  }

  // Up one generation, along the parent who carries the clan's surname by blood: a husband who
  // married in carries it too but is passed over, and when both parents qualify the mother wins.
  void backPage() {
    const int id = screen.get("MainDataBT").field;
    const Person& p = gd_.npc(id);
    int up = id;
    if (p.father != kNobody && gd_.npc(p.father).family == p.family && !gd_.npc(p.father).is_marry)
      up = p.father;
    if (p.mother != kNobody && gd_.npc(p.mother).family == p.family) up = p.mother;
    showMainData(up);
  }

  // The lines follow the buttons' places in the layout and stay as they are for every person.
  // The places are read first: adding a line may move the controls in memory.
  void drawLinks() {
    const ui::Control shown = screen.get("MainDataBT");
    std::vector<ui::Control> children;
    for (int k = 1; k <= kChildSlots; ++k) children.push_back(screen.get(childName(k)));
    const float h = shown.h;
    const auto mid = [h](const ui::Control& c) { return c.y + h / 2; };
    const float bar = children.front().x - kBranch;
    auto line = [this](float x1, float y1, float x2, float y2) {
      ui::Control c;
      c.name = "link";
      c.kind = ui::Kind::Lines;
      c.color = ui::palette::kBlack;
      c.lineWidth = 2;
      c.points = {{x1, y1}, {x2, y2}};
      screen.add(std::move(c));
    };
    line(shown.x + shown.w, mid(shown), shown.x + shown.w + kStem, mid(shown));
    line(bar, mid(children.front()), bar, mid(children.back()));
    for (const ui::Control& b : children) line(bar, mid(b), b.x, mid(b));
  }
};

}  // namespace

QQ_REGISTER_PAGE(Slot::LineOfHeads, LineOfHeadsPage);

}  // namespace qq
