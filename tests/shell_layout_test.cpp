// Layout templates: what a file gives, and what a broken file says.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "core/temp_dir.h"
#include "ui/canvas.h"
#include "ui/layout.h"
#include "ui/palette.h"

namespace qq::test {
namespace {

// Builds small JSON layouts in a temporary directory and compares what ui::Layouts makes of them
// with what was written. A test writes a page, sets up a Layouts over the same directory and calls
// make; the recycling tests then alter the screen, hand it back and make again. Failures go
// through errorOf, which turns the thrown runtime_error into text that a table of broken files is
// matched against. The last test leaves the fixture and loads the templates in the game's resource
// directory.
class LayoutFiles : public ::testing::Test {
 protected:
  void write(const std::string& page, const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a test reads it back.
    std::ofstream(dir.path() / (page + ".json")) << text;
  }
  std::string errorOf(const std::string& page) {
    try {
      // A new Layouts for each call, because one that has parsed a page goes on serving it after
      // the file has changed.
      ui::Layouts(dir.path()).make(page);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    // An empty result means that make did not throw; the searches for a file name in it then fail,
    // so a broken layout that loads is caught.
    return "";
  }
  TempDir dir{"qq-shell-"};
};

TEST_F(LayoutFiles, ReadsEveryMemberAndFillsDefaults) {
  write("p", R"({"controls": [
    {"name": "next", "kind": "button", "x": 1080, "y": 640, "w": 160, "h": 52, "text": "下一步",
     "fontSize": 26, "align": "center", "color": "seal", "style": "seal", "field": 3},
    {"name": "line", "kind": "lines", "points": [[0, 1], [2.5, 3]], "lineWidth": 4,
     "color": "rule", "visible": false},
    {"name": "note", "disabled": true, "pressed": true, "bold": true, "picture": "sprite/a.png"}]})");
  ui::Layouts layouts(dir.path());
  ui::Screen s = layouts.make("p");
  ASSERT_EQ(s.controls.size(), 3u);
  const ui::Control& b = s.controls[0];
  EXPECT_EQ(b.kind, ui::Kind::Button);
  EXPECT_EQ(b.behaviour, "next") << "a button's behaviour defaults to its name";
  EXPECT_EQ(b.x, 1080);
  EXPECT_EQ(b.h, 52);
  EXPECT_EQ(b.text, "下一步");
  EXPECT_EQ(b.fontSize, 26);
  EXPECT_EQ(b.align, ui::Align::Center);
  EXPECT_EQ(b.color, ui::palette::kSeal);
  EXPECT_EQ(b.style, "seal");
  EXPECT_EQ(b.field, 3);
  const ui::Control& l = s.controls[1];
  EXPECT_EQ(l.kind, ui::Kind::Lines);
  ASSERT_EQ(l.points.size(), 2u);
  EXPECT_EQ(l.points[1].x, 2.5f);
  EXPECT_EQ(l.lineWidth, 4);
  // The layout says only "rule", so the fourth component, 0x80 or 128 of 255, comes with the
  // palette's name.
  EXPECT_EQ(l.color, (ui::Color{0x7A, 0x6A, 0x55, 0x80})) << "a named colour may be thinned";
  EXPECT_FALSE(l.visible);
  const ui::Control& n = s.controls[2];
  EXPECT_EQ(n.kind, ui::Kind::Label);
  EXPECT_EQ(n.behaviour, "") << "labels forward nothing";
  EXPECT_TRUE(n.disabled && n.pressed && n.bold);
  EXPECT_EQ(n.fontSize, 24);
  EXPECT_EQ(n.picture, "sprite/a.png");
}

TEST_F(LayoutFiles, ParsesOnceAndHandsOutCopies) {
  write("p", R"({"controls": [{"name": "t", "text": "原样"}]})");
  ui::Layouts layouts(dir.path());
  ui::Screen first = layouts.make("p");
  first.get("t").text = "改过";
  // With its file gone the second make has nothing to read, so the text must come from what the
  // first one parsed, and the change made to the first screen must not have reached it.
  std::filesystem::remove(dir.path() / "p.json");
  EXPECT_EQ(layouts.make("p").get("t").text, "原样");
}

TEST_F(LayoutFiles, AScreenGivenBackLeavesNothingOfItsPageInTheNext) {
  write("p", R"({"controls": [{"name": "t", "text": "原样", "picture": "sprite/a.png"},
    {"name": "b", "kind": "button", "text": "下一步"}]})");
  write("q", R"({"controls": [{"name": "only"}]})");
  ui::Layouts layouts(dir.path());
  ui::Screen used = layouts.make("p");
  // From here to recycle each step leaves a different kind of trace: longer text, a cleared
  // picture, an added point, a hidden control, a canvas, an extra control, the screen's own alpha
  // and visibility, and a running animation. The checks on the remade page look for each of them.
  used.get("t").text = "一段比原来长得多的文字，页面在它上面写过";
  used.get("t").picture.clear();
  used.get("t").points.push_back({1, 2});
  used.get("b").visible = false;
  used.get("b").canvas = std::make_shared<ui::Canvas>();
  used.add(ui::Control{}).name = "f_eye";
  used.alpha = 0.25f;
  used.visible = false;
  ui::Animation fade;
  fade.name = "fade";
  fade.duration = 1;
  used.play(std::move(fade));
  layouts.recycle("p", std::move(used));

  // The other page is asked for first, while a used screen of "p" has just been given back;
  // handing that one out whatever the name would show two controls here instead of one.
  const ui::Screen other = layouts.make("q");
  ASSERT_EQ(other.controls.size(), 1u) << "a screen given back serves its own layout only";
  const ui::Screen again = layouts.make("p");
  ASSERT_EQ(again.controls.size(), 2u);
  EXPECT_EQ(again.controls[0].text, "原样");
  EXPECT_EQ(again.controls[0].picture, "sprite/a.png");
  EXPECT_TRUE(again.controls[0].points.empty());
  EXPECT_TRUE(again.controls[1].visible);
  EXPECT_EQ(again.controls[1].canvas, nullptr);
  EXPECT_EQ(again.alpha, 1);
  EXPECT_TRUE(again.visible);
  EXPECT_FALSE(again.animating());
}

TEST_F(LayoutFiles, WhatACanvasShowsIsLetGoWhenItsScreenIsGivenBack) {
  write("p", R"({"controls": [{"name": "t"}, {"name": "tree", "kind": "canvas"}]})");
  ui::Layouts layouts(dir.path());
  ui::Screen used = layouts.make("p");
  auto shown = std::make_shared<ui::Canvas>();
  // Watches the canvas without owning it. Once the shared pointer is moved into the control below,
  // the screen holds the last owner, so an expired watch proves that recycle itself let go and did
  // not wait for the next make.
  const std::weak_ptr<ui::Canvas> seen = shown;
  used.get("tree").canvas = std::move(shown);
  layouts.recycle("p", std::move(used));
  EXPECT_TRUE(seen.expired()) << "kept with a screen nobody shows";
  EXPECT_EQ(layouts.make("p").get("tree").canvas, nullptr);
}

TEST_F(LayoutFiles, ErrorsNameTheFileAndTheControl) {
  struct Case {
    const char* json;
    const char* says;
  };
  // Each row has one fault and a piece of the message it must give. In the first row control "a"
  // is sound, so the message must pick out "b"; a control without a name is told by its index, #0.
  // "Seal" fails where "seal" loads, so colour names are matched by case.
  const Case cases[] = {
      {R"({"controls": [{"name": "a"}, {"name": "b", "kind": "slider"}]})", "\"b\": unknown kind"},
      {R"({"controls": [{"name": "c", "color": "crimson"}]})",
       "\"c\": colour \"crimson\" is not one of the palette's names"},
      {R"({"controls": [{"name": "d", "color": "#A8322D"}]})",
       "\"d\": colour \"#A8322D\" is not one of the palette's names"},
      {R"({"controls": [{"name": "d2", "color": "Seal"}]})", "\"d2\": colour \"Seal\""},
      {R"({"controls": [{"name": "e", "x": "left"}]})", "\"e\": member \"x\""},
      {R"({"controls": [{"name": "f", "colour": "#000000"}]})", "\"f\": unknown member \"colour\""},
      {R"({"controls": [{"name": "g", "align": "middle"}]})", "\"g\": unknown align"},
      {R"({"controls": [{"name": "h", "points": [[1]]}]})", "\"h\": a point"},
      {R"({"controls": [{"text": "无名"}]})", "control #0: a control has no name"},
      {R"({"controls": {}})", "no \"controls\" list"},
      {R"({"controls": [)", "parse error"},
  };
  for (const Case& c : cases) {
    // Opening the stream truncates the file, so nothing of a longer earlier case stays behind a
    // shorter one.
    write("bad", c.json);
    const std::string e = errorOf("bad");
    EXPECT_NE(e.find("bad.json"), std::string::npos) << e;
    EXPECT_NE(e.find(c.says), std::string::npos) << c.json << " -> " << e;
  }
  EXPECT_NE(errorOf("missing").find("missing.json: cannot be opened"), std::string::npos);
}

TEST(GameLayouts, EveryTemplateOfTheGameLoads) {
  ui::Layouts layouts(std::filesystem::path(QQ_RES_DIR) / "ui");
  int n = 0;
  for (const auto& e :
       std::filesystem::directory_iterator(std::filesystem::path(QQ_RES_DIR) / "ui")) {
    if (e.path().extension() != ".json") continue;
    EXPECT_NO_THROW(layouts.make(e.path().stem().string())) << e.path();
    ++n;
  }
  // Keeps the test from passing on a directory that holds no templates, where the loop would check
  // nothing.
  EXPECT_GE(n, 6);
}

}  // namespace
}  // namespace qq::test
