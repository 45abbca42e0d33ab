// The clan register page through the real shell: reached from the family information page, the
// view dragged and zoomed, a search that jumps to the person, the card on a click, the kinship
// finder with its path drawn, folded households, the export button, and an empty clan.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/atomic_file.h"
#include "game/clan_tree.h"
#include "game/gedcom.h"
#include "support/clan.h"
#include "ui/canvas.h"

namespace qq::test {
namespace {

constexpr Slot kRegister = Slot::ClanRegister;

// The founders 王创 and 李婉, their sons 王长 and 王次 (who split off with his household), 王长's
// wife 赵英 and their daughter 王秀, 王次's son 王远.
class RegisterPage : public ::testing::Test {
 protected:
  void SetUp() override {
    elder = c.relative("王", "长", Sex::Man, 0, 1);
    younger = c.relative("王", "次", Sex::Man, 0, 1);
    wife = c.relative("赵", "英", Sex::Woman);
    c.npc(elder).lover = wife;
    c.npc(wife).lover = elder;
    daughter = c.relative("王", "秀", Sex::Woman, elder, wife);
    far = c.relative("王", "远", Sex::Man, younger);
    c.npc(younger).apart = true;
    c.npc(far).apart = true;
    c.head(elder, 2);
    c.visit(Slot::FamilyInfo);
    ASSERT_TRUE(c.press("clanTree"));
    ASSERT_EQ(c.shell.slot(), kRegister);
  }

  ui::Control& tree() { return c.get("tree"); }
  ui::Canvas& canvas() { return *tree().canvas; }
  // Where the person's box is on screen, in the canvas control's pixels; false when not shown.
  bool onScreen(int id, float& x, float& y) {
    ui::Canvas& cv = canvas();
    for (const ui::CanvasBox& b : cv.boxes) {
      if (b.text != c.npc(id).name && b.text != c.npc(id).family + c.npc(id).name) continue;
      x = (b.x + b.w / 2 - cv.view.x) * cv.view.zoom;
      y = (b.y + b.h / 2 - cv.view.y) * cv.view.zoom;
      return x >= 0 && y >= 0 && x < tree().w && y < tree().h;
    }
    return false;
  }
  void tap(float x, float y) {
    c.shell.pointer(c.page(), tree(), ui::PointerInput{ui::PointerInput::Click, x, y});
    c.advance(0);
  }
  void tapPerson(int id) {
    float x = 0, y = 0;
    ASSERT_TRUE(onScreen(id, x, y)) << id;
    tap(x, y);
  }
  std::string info() { return c.text("info"); }

  Clan c{5, Begin::Founded, Files::Kept};
  int elder = 0, younger = 0, wife = 0, daughter = 0, far = 0;
};

TEST_F(RegisterPage, OpensOnTheHeadAndGoesBack) {
  float x = 0, y = 0;
  ASSERT_TRUE(onScreen(elder, x, y));
  EXPECT_NEAR(x, tree().w / 2, 1);
  EXPECT_NEAR(y, tree().h / 2, 1);
  EXPECT_EQ(c.text("title"), "王氏族谱");
  ASSERT_TRUE(c.press("back"));
  EXPECT_EQ(c.shell.slot(), Slot::FamilyInfo);
}

TEST_F(RegisterPage, DragAndZoomMoveTheViewAroundThePointer) {
  ui::CanvasView before = canvas().view;
  c.shell.pointer(c.page(), tree(), ui::PointerInput{ui::PointerInput::Drag, 0, 0, 50, -20});
  EXPECT_FLOAT_EQ(canvas().view.x, before.x - 50 / before.zoom);
  EXPECT_FLOAT_EQ(canvas().view.y, before.y + 20 / before.zoom);

  before = canvas().view;
  const float px = 300, py = 200;
  const float wx = before.x + px / before.zoom, wy = before.y + py / before.zoom;
  ui::PointerInput wheel{ui::PointerInput::Wheel, px, py};
  wheel.steps = 2;
  c.shell.pointer(c.page(), tree(), wheel);
  const ui::CanvasView& v = canvas().view;
  EXPECT_GT(v.zoom, before.zoom);
  EXPECT_NEAR(v.x + px / v.zoom, wx, 0.01);
  EXPECT_NEAR(v.y + py / v.zoom, wy, 0.01);

  for (int k = 0; k < 40; ++k) c.shell.pageKey("-");
  const float least = canvas().view.zoom;
  c.shell.pageKey("-");
  EXPECT_FLOAT_EQ(canvas().view.zoom, least);  // zooming out stops somewhere
  EXPECT_GT(least, 0);
  ASSERT_TRUE(c.press("zoomIn"));
  EXPECT_GT(canvas().view.zoom, least);
}

TEST_F(RegisterPage, SearchJumpsToThePersonAndOpensHerHousehold) {
  c.shell.text("远x1");  // Latin letters and digits are keys, not names
  EXPECT_EQ(c.text("search"), "远");
  float x = 0, y = 0;
  EXPECT_FALSE(onScreen(far, x, y));  // folded away with his father's household
  c.shell.pageKey("enter");
  ASSERT_TRUE(onScreen(far, x, y));
  EXPECT_NEAR(x, tree().w / 2, 1);
  EXPECT_NE(info().find("王远"), std::string::npos) << info();
  EXPECT_NE(info().find("找到1人"), std::string::npos) << info();

  c.shell.pageKey("backspace");
  EXPECT_EQ(c.text("search"), "输入名字寻人");
  c.shell.text("无此人");
  ASSERT_TRUE(c.press("findPerson"));
  EXPECT_EQ(info(), "族谱中没有名字含“无此人”的人");
}

TEST_F(RegisterPage, FoldMarkOpensAndClosesASplitOffHousehold) {
  auto foldMark = [&]() -> const ui::CanvasBox* {
    for (const ui::CanvasBox& b : canvas().boxes)
      if (b.text.starts_with("展开") || b.text == "收起") return &b;
    return nullptr;
  };
  const ui::CanvasBox* mark = foldMark();
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->text, "展开1");
  auto shown = [&](const char* name) {
    return std::any_of(canvas().boxes.begin(), canvas().boxes.end(),
                       [&](const ui::CanvasBox& b) { return b.text == name; });
  };
  EXPECT_FALSE(shown("远"));
  auto tapMark = [&] {
    const ui::CanvasView& v = canvas().view;
    tap((foldMark()->x + 4 - v.x) * v.zoom, (foldMark()->y + 4 - v.y) * v.zoom);
  };
  tapMark();
  ASSERT_TRUE(foldMark());
  EXPECT_EQ(foldMark()->text, "收起");
  EXPECT_TRUE(shown("远"));
  EXPECT_EQ(c.shell.Msg(), nullptr);  // the mark opens no card
  tapMark();
  EXPECT_EQ(foldMark()->text, "展开1");
  EXPECT_FALSE(shown("远"));
}

TEST_F(RegisterPage, AClickOpensThePersonCard) {
  tapPerson(wife);
  ASSERT_NE(c.shell.Msg(), nullptr);
  EXPECT_EQ(c.text("name"), "赵英");
  EXPECT_TRUE(c.shell.paused());
}

TEST_F(RegisterPage, KinshipFinderNamesTheRelationAndDrawsItsPath) {
  ASSERT_TRUE(c.press("kinship"));
  EXPECT_TRUE(c.get("kinship").pressed);
  tapPerson(daughter);
  EXPECT_EQ(info(), "第一人：王秀。再点选第二人");
  tapPerson(0);
  EXPECT_EQ(c.shell.Msg(), nullptr);  // picking opens no card
  EXPECT_EQ(info(), "王秀称王创为：[color=seal][b]祖父[/b][/color]");
  EXPECT_EQ(canvas().marks.size(), 2u);  // 王秀 - 王长 - 王创
  std::vector<std::string> ringed;
  for (std::uint32_t i : canvas().rings) ringed.push_back(canvas().boxes[i].text);
  for (const char* name : {"秀", "长", "创"})
    EXPECT_NE(std::find(ringed.begin(), ringed.end(), name), ringed.end()) << name;

  // The path to someone folded away opens the fold to be drawn.
  tapPerson(wife);
  c.shell.text("远");
  c.shell.pageKey("enter");
  EXPECT_EQ(info(), "赵英称王远为：[color=seal][b]侄子[/b][/color]");
  EXPECT_EQ(canvas().marks.size(), 4u);

  ASSERT_TRUE(c.press("kinship"));
  EXPECT_TRUE(canvas().marks.empty());
}

TEST_F(RegisterPage, ExportWritesTheFileAndSaysWhere) {
  ASSERT_TRUE(c.press("exportClan"));
  const auto written = readWholeFile(c.gd.files().dataDir() / kGedcomFile);
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, gedcomText(c.gd.FamilyData));
  EXPECT_NE(c.message().find((c.gd.files().dataDir() / kGedcomFile).string()), std::string::npos)
      << c.message();
}

TEST(RegisterEmpty, AnEmptyClanOpensAndExports) {
  Clan c(5, Begin::Founded, Files::Kept);
  c.gd.FamilyData.NPCData.clear();
  c.gd.FamilyData.treeData = {};
  c.open(kRegister);
  EXPECT_EQ(c.text("info"), "族谱尚无一人");
  EXPECT_TRUE(c.get("tree").canvas->boxes.empty());
  c.shell.pointer(c.page(), c.get("tree"), ui::PointerInput{ui::PointerInput::Click, 5, 5});
  ASSERT_TRUE(c.press("exportClan"));
  EXPECT_TRUE(readWholeFile(c.gd.files().dataDir() / kGedcomFile));
}

}  // namespace
}  // namespace qq::test
