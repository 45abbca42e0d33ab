// The clan register: the whole clan as one tree to drag and zoom, a search by name, the
// person card on a click, the kinship finder between two persons with their path drawn, and the
// GEDCOM export. Reached from the family information page; it changes nothing in the record.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/clan_tree.h"
#include "game/gedcom.h"
#include "game/kin_terms.h"
#include "game/shell.h"
#include "ui/canvas.h"
#include "ui/palette.h"

namespace qq {

namespace {

// Zoom is control pixels per canvas unit, so a control 800 pixels wide shows 10000 units of the
// tree at 0.08 and 400 at 2.
constexpr float kMinZoom = 0.08f;
constexpr float kMaxZoom = 2.0f;
constexpr float kZoomStep = 1.25f;  // one key press or button
// Raised to the number of wheel steps: three steps in give about 1.52, and three steps out undo
// them.
constexpr float kWheelStep = 1.15f;
constexpr float kPanStep = 160;  // control pixels per arrow key
// Counted in characters, not bytes; a Chinese name of eight characters takes 24 bytes or more.
constexpr std::size_t kSearchChars = 8;
constexpr const char* kHint = "拖动以移动族谱，滚轮或＋－缩放，点人名看档案；“展开”可看分家一支";

constexpr ui::Color kCaption{0xEC, 0xDF, 0xC3, 230};

struct Look {
  ui::Color fill, border, ink;
};

Look lookOf(const TreeNode& n) {
  switch (n.standing) {
    case Standing::Dead:
      return {{0xD9, 0xD0, 0xC0, 255}, ui::palette::kAsh, {0x5A, 0x50, 0x48, 255}};
    case Standing::Departed:
      return {{0xEE, 0xE8, 0xDA, 255}, ui::palette::kAshPale, ui::palette::kAsh};
    case Standing::Living:
      break;
  }
  // Living breaks out of the switch to land here, so a standing without a case of its own would be
  // drawn as living too.
  return {{0xFB, 0xF5, 0xE6, 255}, ui::palette::kInk, ui::palette::kInk};
}

// What a box of the canvas stands for.
struct BoxRole {
  int id = kNobody;
  bool fold = false;  // the open-or-fold mark of a split-off household
};

// Byte offset at which the last character starts: steps back over the UTF-8 continuation bytes
// (10xxxxxx), then over the lead byte. For "李明", six bytes, it goes 6, 5, 4 and returns 3. An
// empty string gives 0.
std::size_t utf8Back(const std::string& s) {
  std::size_t at = s.size();
  while (at > 0 && (static_cast<unsigned char>(s[at - 1]) & 0xC0) == 0x80) --at;
  return at > 0 ? at - 1 : 0;
}

// Counts the bytes that are not continuation bytes, which is one per character: "李明" has six bytes
// and counts 2.
std::size_t utf8Count(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Holds its state in two kinds. The opened folds, the selection and the kinship paths are kept as
// person ids and outlive a new layout; roles_ and nodeBox_ are canvas positions and hold only
// until the next rebuild(). open() must come before panning, zooming or picking, because it
// creates the graph and the canvas they dereference.
class ClanRegisterPage : public Page {
 public:
  explicit ClanRegisterPage(MainGame& g) : Page(g, "clan_register") {
    answerBack();
    answer("findPerson", Click::Soft, [this] { findNext(); });
    answer("zoomIn", Click::Soft, [this] { zoomAt(kZoomStep, tree().w / 2, tree().h / 2); });
    answer("zoomOut", Click::Soft, [this] { zoomAt(1 / kZoomStep, tree().w / 2, tree().h / 2); });
    answer("toHead", Click::Soft, [this] { toHead(); });
    answer("kinship", Click::Soft, [this](ui::Control& c) { toggleKinship(c); });
    answer("exportClan", Click::Soft, [this] { exportClan(); });
    needs({"tree", "title", "counts"});
  }

  void open() override {
    Page::open();
    const FamilyRecord& f = gd_.FamilyData;
    graph_ = std::make_unique<KinGraph>(f);
    canvas_ = std::make_shared<ui::Canvas>();
    // Set before the first call of tree(), which looks the control up by this index each time
    // instead of keeping a reference into the screen.
    treeIndex_ = screen.indexOf("tree");
    tree().canvas = canvas_;
    screen.get("title").text = f.name + "氏族谱";
    int living = 0;
    // Each condition adds 0 or 1: counted are family members who are alive and have not gone
    // apart.
    for (const Person& p : f.NPCData) living += !p.is_dead && p.is_family && !p.apart;
    screen.get("counts").text = "录" + std::to_string(f.NPCData.size()) + "人，在家" +
                                std::to_string(living) + "人，传" +
                                std::to_string(f.treeData.entries.size()) + "代家主";
    // The layout has to exist before toHead(), which looks up the head's position in it.
    rebuild();
    showSearch();
    toHead();
    say(f.NPCData.empty() ? "族谱尚无一人" : kHint);
  }

  void back() override { shell_.TurnTO(Slot::FamilyInfo); }

  void pointer(ui::Control&, const ui::PointerInput& in) override {
    ui::CanvasView& v = canvas_->view;
    switch (in.kind) {
      case ui::PointerInput::Drag:
        // Pixels become canvas units through the zoom, and the view moves against the drag so that
        // the tree follows the pointer: 100 pixels to the right at zoom 0.5 move the view 200
        // units to the left.
        v.x -= in.dx / v.zoom;
        v.y -= in.dy / v.zoom;
        clampView();
        return;
      case ui::PointerInput::Wheel:
        return zoomAt(std::pow(kWheelStep, in.steps), in.x, in.y);
      case ui::PointerInput::Click:
        break;
    }
    const int box = canvas_->boxAt(v.x + in.x / v.zoom, v.y + in.y / v.zoom);
    if (box < 0) return;
    // roles_ runs parallel to the canvas boxes, so the index of the box that was hit is also the
    // index of its role.
    const BoxRole role = roles_[static_cast<std::size_t>(box)];
    // Tested first because a fold mark carries its person's id as well; this way households can
    // also be opened between the two picks of the kinship finder.
    if (role.fold) return toggleFold(role.id);
    if (kinshipMode_) return pick(role.id);
    select(role.id);
    shell_.showData(role.id);
  }

  void key(std::string_view name) override {
    const ui::Control& t = tree();
    if (name == "+") return zoomAt(kZoomStep, t.w / 2, t.h / 2);
    if (name == "-") return zoomAt(1 / kZoomStep, t.w / 2, t.h / 2);
    if (name == "home") return toHead();
    if (name == "enter") return findNext();
    if (name == "backspace") {
      if (search_.empty()) return;
      search_.erase(utf8Back(search_));
      // The matches belong to the old text; emptied, they make findNext() search again.
      matches_.clear();
      return showSearch();
    }
    ui::CanvasView& v = canvas_->view;
    // Divided by the zoom so that a key press moves the picture equally far on screen at any zoom.
    const float step = kPanStep / v.zoom;
    if (name == "left") v.x -= step;
    if (name == "right") v.x += step;
    if (name == "up") v.y -= step;
    if (name == "down") v.y += step;
    clampView();
  }

  // Names are Chinese: what is typed in Latin letters or digits is a key, not a name.
  void text(std::string_view typed) override {
    for (std::size_t i = 0; i < typed.size();) {
      const auto lead = static_cast<unsigned char>(typed[i]);
      std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      // A character cut off at the end of the input must not carry the index past it.
      len = std::min(len, typed.size() - i);
      // Characters beyond the limit are dropped, but the loop still steps over them. Typing "a李"
      // adds only the three bytes of "李".
      if (lead >= 0x80 && utf8Count(search_) < kSearchChars) search_ += typed.substr(i, len);
      i += len;
    }
    matches_.clear();
    showSearch();
  }

 private:
  ui::Control& tree() { return screen.controls[treeIndex_]; }

  void say(const std::string& rich) { screen.get("info").text = rich; }

  void showSearch() {
    ui::Control& s = screen.get("search");
    s.text = search_.empty() ? "输入名字寻人" : search_;
    s.color = search_.empty() ? ui::palette::kMuted : ui::palette::kInk;
  }

  // Lays the tree out again and refills the canvas: on opening and when a household opens or
  // folds, never per frame.
  void rebuild() {
    tree_ = layoutClanTree(gd_.FamilyData, *graph_, opened_);
    ui::Canvas& cv = *canvas_;
    const ui::CanvasView view = cv.view;
    // The canvas is emptied in place, not replaced, because the tree control shares this same
    // object. The view is saved first and put back, so that opening a household does not throw the
    // player to another spot.
    cv = ui::Canvas{};
    cv.view = view;
    cv.width = tree_.width;
    cv.height = tree_.height;
    roles_.clear();
    nodeBox_.clear();
    // An estimate, not a limit: a node adds one box, and up to three more for its two tags and its
    // fold mark.
    cv.boxes.reserve(tree_.nodes.size() * 2);
    roles_.reserve(tree_.nodes.size() * 2);
    for (const TreeLink& l : tree_.links) {
      ui::CanvasLine line{l.x1, l.y1, l.x2, l.y2, ui::palette::kMuted, 2};
      if (l.kind == TreeLink::Marriage) line.color = ui::palette::kSeal;
      if (l.kind == TreeLink::OtherParent)
        line = {l.x1, l.y1, l.x2, l.y2, ui::palette::kGold, 1.5f};
      cv.lines.push_back(line);
    }
    for (const TreeNode& n : tree_.nodes) {
      const Look look = lookOf(n);
      ui::CanvasBox b;
      b.x = n.x;
      b.y = n.y;
      b.w = kTreeNodeW;
      b.h = kTreeNodeH;
      b.fill = look.fill;
      // The head's border wins over the one for the standing, so a dead head is still marked.
      b.border = n.head ? ui::palette::kSeal : look.border;
      b.borderWidth = n.head ? 3 : n.marriedIn ? 1 : 1.5f;
      b.ink = look.ink;
      b.text = n.label;
      b.fontSize = n.marriedIn ? 18 : 20;
      b.bold = n.head;
      // Taken before the push, so it is the index this box is about to get. Tags make node and box
      // numbers drift apart: if the first node has one tag, its boxes are 0 and 1 and the second
      // node's box is 2.
      nodeBox_.push_back(static_cast<std::uint32_t>(cv.boxes.size()));
      cv.boxes.push_back(b);
      roles_.push_back({n.id, false});
      const auto tag = [&](const char* text, ui::Color color, float x) {
        ui::CanvasBox t;
        t.x = x;
        t.y = n.y + 3;
        t.w = 20;
        t.h = 18;
        t.fill = color;
        t.border = color;
        t.borderWidth = 0;
        t.ink = {0xFB, 0xF5, 0xE6, 255};
        t.text = text;
        t.fontSize = 14;
        t.bold = true;
        t.over = true;
        cv.boxes.push_back(t);
        // Each box pushed needs its role pushed with it, or later clicks would reach the wrong
        // person. A tag answers like the person's own box.
        roles_.push_back({n.id, false});
      };
      if (n.head) tag("主", ui::palette::kSeal, n.x + kTreeNodeW - 23);
      if (n.destiny) tag("命", ui::palette::kGold, n.x + 3);
      if (n.foldable) {
        ui::CanvasBox t;
        t.w = n.folded ? 64 : 36;
        t.h = 22;
        // Flush with the node's right edge, whichever of the two widths the mark has.
        t.x = n.x + kTreeNodeW - t.w;
        t.y = n.y + kTreeNodeH + 4;
        t.fill = ui::palette::kPanel;
        t.border = ui::palette::kMuted;
        t.ink = ui::palette::kSeal;
        t.text = n.folded ? "展开" + std::to_string(n.hidden) : "收起";
        t.fontSize = 14;
        t.over = true;
        cv.boxes.push_back(t);
        roles_.push_back({n.id, true});
      }
    }
    for (const TreeRow& r : tree_.rows) {
      ui::CanvasBox c;
      c.x = 0;
      c.w = kTreeCaptionW - 12;
      c.y = r.y;
      c.h = kTreeNodeH;
      c.fill = kCaption;
      c.border = ui::palette::kMuted;
      c.borderWidth = 1;
      c.ink = ui::palette::kMuted;
      c.text = "第" + chineseNumber(r.generation) + "世" + (r.zi.empty() ? "" : " · " + r.zi);
      c.fontSize = 18;
      // Captions go to the pinned list and not to the boxes, so they get no entry in roles_.
      cv.pinned.push_back(c);
    }
    cv.index();
    // Last, because it reads the new tree_ and nodeBox_, and emptying the canvas has dropped the
    // old rings and lines.
    drawMarks();
  }

  void clampView() {
    ui::CanvasView& v = canvas_->view;
    const ui::Control& t = tree();
    const float w = t.w / v.zoom, h = t.h / v.zoom;
    // Some of the tree always stays in sight.
    v.x = std::clamp(v.x, -0.8f * w, std::max(-0.8f * w, canvas_->width - 0.2f * w));
    v.y = std::clamp(v.y, -0.8f * h, std::max(-0.8f * h, canvas_->height - 0.2f * h));
  }

  // Zooms by `factor` keeping the canvas point under (px, py) of the control where it is.
  void zoomAt(float factor, float px, float py) {
    ui::CanvasView& v = canvas_->view;
    const float wx = v.x + px / v.zoom, wy = v.y + py / v.zoom;
    // Clamped before the view is worked out, so at either limit the picture stays put. From zoom 1
    // and v.x 0, a factor of 1.25 at px 200 gives v.x = 200 - 160 = 40, and 40 + 200 / 1.25 is 200
    // again. Near the edges clampView() may still shift it.
    v.zoom = std::clamp(v.zoom * factor, kMinZoom, kMaxZoom);
    v.x = wx - px / v.zoom;
    v.y = wy - py / v.zoom;
    clampView();
  }

  // Opens whatever folds hide the person, then puts them in the middle of the view.
  void reveal(int id) {
    bool changed = false;
    // insert().second is true only for a fold that was not open yet, so the tree is laid out again
    // at most once, and not at all if nothing was hidden.
    for (int fold : foldsAbove(tree_, *graph_, id)) changed |= opened_.insert(fold).second;
    if (changed) rebuild();
  }

  void centreOn(int id) {
    // Before the lookup, since a rebuild replaces tree_ and would leave an earlier node pointer
    // dangling.
    reveal(id);
    const TreeNode* n = tree_.find(id);
    if (!n) return;
    ui::CanvasView& v = canvas_->view;
    const ui::Control& t = tree();
    v.x = n->x + kTreeNodeW / 2 - t.w / 2 / v.zoom;
    v.y = n->y + kTreeNodeH / 2 - t.h / 2 / v.zoom;
    clampView();
  }

  void select(int id) {
    selected_ = id;
    drawMarks();
  }

  void toHead() {
    const int head = gd_.FamilyData.headId();
    // Without a valid head the first person of the record stands in; an empty record has neither,
    // and the view is left alone.
    const int id = graph_->valid(head) ? head : 0;
    if (!graph_->valid(id)) return;
    centreOn(id);
    select(id);
  }

  void toggleFold(int id) {
    // erase() returns 0 when the household was not open, and then it is opened.
    if (!opened_.erase(id)) opened_.insert(id);
    rebuild();
  }

  std::string nameOf(int id) const {
    const Person& p = graph_->person(id);
    return p.family + p.name;
  }

  void findNext() {
    if (search_.empty()) return say("先输入要找的名字，再按“寻人”");
    // Empty after the text has changed, and also when the last search found nobody, so that search
    // runs afresh.
    if (matches_.empty()) {
      for (int id = 0; id < graph_->size(); ++id) {
        const Person& p = graph_->person(id);
        if ((p.family + p.name).find(search_) != std::string::npos) matches_.push_back(id);
      }
      // The step below then lands on the first match. With three matches, repeated presses give 0,
      // 1, 2 and 0 again.
      match_ = -1;
    }
    if (matches_.empty()) return say("族谱中没有名字含“" + search_ + "”的人");
    match_ = (match_ + 1) % static_cast<int>(matches_.size());
    const int id = matches_[static_cast<std::size_t>(match_)];
    centreOn(id);
    // While the kinship finder is on, a person found by name counts as picked, just like a click.
    if (kinshipMode_) return pick(id);
    select(id);
    const TreeNode* n = tree_.find(id);
    say("找到" + std::to_string(matches_.size()) + "人，这是第" + std::to_string(match_ + 1) +
        "人：" + nameOf(id) + (n ? "（第" + chineseNumber(n->row + 1) + "世）" : "") +
        (matches_.size() > 1 ? "。再按“寻人”看下一人" : ""));
  }

  void toggleKinship(ui::Control& c) {
    kinshipMode_ = !kinshipMode_;
    c.pressed = kinshipMode_;
    // The pair is forgotten on switching on as well as off, so the finder starts with no one
    // picked; the ordinary selection stays.
    first_ = second_ = kNobody;
    found_.clear();
    drawMarks();
    say(kinshipMode_ ? "查称谓：先点选第一人，再点选第二人" : kHint);
  }

  void pick(int id) {
    // With no first person yet, or with a pair already complete, this pick starts a new pair; a
    // third click therefore becomes the first person of the next question.
    if (first_ == kNobody || second_ != kNobody) {
      first_ = id;
      second_ = kNobody;
      found_.clear();
      selected_ = id;
      drawMarks();
      return say("第一人：" + nameOf(id) + "。再点选第二人");
    }
    second_ = id;
    found_ = findKinship(*graph_, first_, second_);
    // Opens the folds along each path so that its links can be drawn. found_ is already set, so a
    // rebuild on the way draws the paths known by now; the call after the loop covers the case
    // where nothing had to open.
    for (const KinTerm& k : found_)
      for (int p : k.path) reveal(p);
    drawMarks();
    if (found_.empty())
      return say(nameOf(first_) + "与" + nameOf(second_) + "在族谱上没有相连的亲缘");
    // The first term is in the seal colour and the others in sky, matching the lines drawMarks()
    // gives their paths.
    std::string text = nameOf(first_) + "称" + nameOf(second_) + "为：[color=seal][b]" +
                       found_[0].term + "[/b][/color]";
    for (std::size_t i = 1; i < found_.size(); ++i)
      text += "，又为：[color=sky][b]" + found_[i].term + "[/b][/color]";
    say(text);
  }

  // The rings and the drawn kinship paths, over the tree.
  void drawMarks() {
    ui::Canvas& cv = *canvas_;
    cv.marks.clear();
    cv.rings.clear();
    const auto ring = [&](int id) {
      // From person id to node to canvas box; someone the layout does not hold gets no ring.
      if (tree_.find(id)) cv.rings.push_back(nodeBox_[tree_.nodeOf[static_cast<std::size_t>(id)]]);
    };
    if (selected_ != kNobody) ring(selected_);
    for (std::size_t k = 0; k < found_.size(); ++k) {
      const auto& path = found_[k].path;
      // Written as i + 1 < size because size() - 1 would wrap around on an empty path.
      for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const TreeNode* a = tree_.find(path[i]);
        const TreeNode* b = tree_.find(path[i + 1]);
        if (!a || !b) continue;
        const float off = k == 0 ? 0.f : 6.f;  // a second path runs beside the first
        cv.marks.push_back({a->x + kTreeNodeW / 2 + off, a->y + kTreeNodeH / 2 + off,
                            b->x + kTreeNodeW / 2 + off, b->y + kTreeNodeH / 2 + off,
                            k == 0 ? ui::palette::kSeal : ui::palette::kSky, 4});
      }
      for (int id : path) ring(id);
    }
  }

  void exportClan() {
    const auto path = exportGedcom(gd_.FamilyData, gd_.files().dataDir());
    if (!path) return shell_.msg("家谱导出失败，未能写入存档目录");
    shell_.msg("家谱已导出为GEDCOM文件：\n" + path->string());
  }

  std::unique_ptr<KinGraph> graph_;
  ClanTree tree_;
  // Ids whose household the player, a search or a kinship path has opened; handed to the layout at
  // each rebuild.
  std::set<int> opened_;
  std::shared_ptr<ui::Canvas> canvas_;
  std::vector<BoxRole> roles_;          // canvas box -> what it stands for
  std::vector<std::uint32_t> nodeBox_;  // tree node -> its own canvas box
  std::size_t treeIndex_ = 0;
  int selected_ = kNobody;
  bool kinshipMode_ = false;
  // second_ is set only while first_ is; both set means the question has been answered.
  int first_ = kNobody, second_ = kNobody;
  std::vector<KinTerm> found_;
  std::string search_;
  std::vector<int> matches_;
  int match_ = -1;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::ClanRegister, ClanRegisterPage);

}  // namespace qq
