#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/canvas.h"
#include "ui/control.h"

namespace qq::ui {
namespace {

Control named(std::string name) {
  Control c;
  c.name = std::move(name);
  return c;
}

// Two rows of the same names between single controls, as a page with repeated rows has them.
Screen rows() {
  Screen s;
  for (const char* n : {"bg", "row", "cell", "row", "cell", "next"}) s.add(named(n));
  return s;
}

TEST(ScreenLookup, IndexOfPointsAtTheControlGetFinds) {
  struct Case {
    const char* name;
    int n;
    std::size_t index;
  };
  Screen s = rows();
  for (const Case& c : {Case{"bg", 0, 0}, Case{"row", 0, 1}, Case{"row", 1, 3}, Case{"cell", 1, 4},
                        Case{"next", 0, 5}}) {
    SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(c.n));
    EXPECT_EQ(s.indexOf(c.name, c.n), c.index);
    EXPECT_EQ(&s.controls[s.indexOf(c.name, c.n)], &s.get(c.name, c.n));
  }
}

TEST(ScreenLookup, MissingControlsAreLayoutFaults) {
  Screen s = rows();
  EXPECT_EQ(s.find("row", 2), nullptr);
  EXPECT_EQ(s.find("ro"), nullptr) << "a prefix is not a name";
  EXPECT_THROW(s.indexOf("row", 2), std::logic_error);
  EXPECT_THROW(s.indexOf("nothing"), std::logic_error);
  EXPECT_THROW(s.get("nothing"), std::logic_error);
}

TEST(ScreenLookup, IndicesSurviveAddedControlsButNotRemovedOnes) {
  Screen s = rows();
  const std::size_t next = s.indexOf("next");
  for (int i = 0; i < 40; ++i) s.add(named("extra" + std::to_string(i)));
  EXPECT_EQ(s.controls[next].name, "next");
  s.removePrefix("row");
  EXPECT_EQ(s.indexOf("next"), next - 2);
}

// What find must answer, by reading every name.
const Control* nth(const Screen& s, std::string_view name, int n) {
  for (const Control& c : s.controls)
    if (c.name.str() == name && n-- == 0) return &c;
  return nullptr;
}

// A screen that noted its names, and the copies made from it, find what reading every name finds:
// for the names it noted, for a long name whose length and first letters another shares, for the
// n-th of a name past the noted ones, for controls added later under old and new names, and once
// controls were removed.
TEST(ScreenLookup, NotedNamesFindWhatReadingEveryNameFinds) {
  Screen made;
  for (const char* n : {"bg", "member_name", "check", "member_nbme", "check", "member_name", "x"})
    made.add(named(n));
  made.indexNames();
  const std::vector<std::string> asked = {"bg",    "member_name", "member_nbme", "member_nXme",
                                          "check", "checks",      "x",           "added",
                                          "",      "member"};
  auto same = [&](const Screen& s, const char* when) {
    SCOPED_TRACE(when);
    for (const std::string& name : asked) {
      int held = 0;
      for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(name + " #" + std::to_string(n));
        EXPECT_EQ(s.find(name, n), nth(s, name, n));
        held += nth(s, name, n) != nullptr;
      }
      EXPECT_EQ(s.count(name), held) << name;
    }
  };
  same(made, "as noted");
  Screen copy = made;
  same(copy, "a copy");
  EXPECT_EQ(copy.find("member_name", 1), &copy.controls[5]) << "a copy answers with its own";
  for (const char* n : {"check", "added", "member_name", "added"}) copy.add(named(n));
  same(copy, "controls added");
  EXPECT_EQ(copy.find("check", 2), &copy.controls[7]);
  copy.removePrefix("bg");
  same(copy, "one removed");
  EXPECT_EQ(copy.find("x"), &copy.controls[5]);
  Screen shorter = made;
  shorter.controls.pop_back();
  same(shorter, "fewer controls than noted");
}

// Screens of one layout that lose the same rows, as every page of that layout does, each find
// their own controls: whatever was added after the layout's controls before the rows went, also
// when a screen added what an earlier one did, and whatever is added after.
TEST(ScreenLookup, ScreensThatLoseTheSameRowsFindTheirOwnControls) {
  Screen made = rows();
  made.indexNames();
  const std::vector<std::vector<const char*>> addedBefore = {
      {"next", "face"}, {"face", "face"}, {}, {"face"}, {"face", "row"}, {"face"}, {}};
  for (const auto& before : addedBefore) {
    std::string what;
    for (const char* n : before) what += std::string(n) + " ";
    SCOPED_TRACE("added " + what);
    Screen s = made;
    for (const char* n : before) s.add(named(n));
    s.removePrefix("row");
    s.add(named("row"));
    s.add(named("cell"));
    for (const char* name : {"bg", "row", "cell", "next", "face"})
      for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(std::string(name) + " #" + std::to_string(n));
        EXPECT_EQ(s.find(name, n), nth(s, name, n));
      }
    EXPECT_EQ(s.find("row"), &s.controls.back() - 1);
  }
  Screen changed = made;
  changed.controls[0].name = "moved";
  changed.removePrefix("row");
  EXPECT_EQ(changed.find("moved"), &changed.controls[0]) << "a screen unlike its layout";
  EXPECT_EQ(changed.find("bg"), nullptr);
}

// A control assigned over another, as a screen is made over the last one, holds exactly what the
// one assigned holds, whether either side had points, a canvas or a text.
TEST(ControlCopy, AssignedOverAnotherItHoldsWhatWasAssigned) {
  auto made = [](bool points, bool canvas, const char* text) {
    Control c = named(text);
    c.text = text;
    c.x = static_cast<float>(c.text.size());
    c.visible = !points;
    c.field = canvas ? 7 : 3;
    c.alpha = 0.5f;
    if (points) c.points = {{1, 2}, {3, static_cast<float>(c.text.size())}};
    if (canvas) c.canvas = std::make_shared<Canvas>();
    return c;
  };
  for (int from = 0; from < 8; ++from)
    for (int over = 0; over < 8; ++over) {
      SCOPED_TRACE(std::to_string(from) + " over " + std::to_string(over));
      const Control source = made(from & 1, from & 2, from & 4 ? "a longer text than fits" : "");
      Control target = made(over & 1, over & 2, over & 4 ? "" : "other");
      target = source;
      EXPECT_EQ(target.name, source.name);
      EXPECT_EQ(target.text, source.text);
      EXPECT_EQ(target.x, source.x);
      EXPECT_EQ(target.visible, source.visible);
      EXPECT_EQ(target.field, source.field);
      EXPECT_EQ(target.alpha, source.alpha);
      ASSERT_EQ(target.points.size(), source.points.size());
      for (std::size_t i = 0; i < source.points.size(); ++i) {
        EXPECT_EQ(target.points[i].x, source.points[i].x);
        EXPECT_EQ(target.points[i].y, source.points[i].y);
      }
      EXPECT_EQ(target.canvas, source.canvas) << "the same canvas is shared";
    }
}

// A word is its text: made from a literal, a built string or a view, the same text is the same word
// and reads back whole; another text, a prefix of it among them, is another word.
TEST(Words, TheSameTextIsTheSameWord) {
  const std::string built = std::string("row_") + "bg";
  const Word a = "row_bg", b = built, c = std::string_view(built), other = "row_b";
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
  EXPECT_EQ(a.c_str(), b.c_str()) << "one text kept for both";
  EXPECT_NE(a, other);
  EXPECT_EQ(a.str(), "row_bg");
  EXPECT_TRUE(a.starts_with("row_"));
  EXPECT_EQ(a + "!", "row_bg!");

  Word empty, cleared = "x";
  cleared.clear();
  for (const Word& w : {empty, cleared, Word(""), Word(std::string())}) {
    EXPECT_TRUE(w.empty());
    EXPECT_EQ(w, Word());
    EXPECT_EQ(w, "");
    EXPECT_EQ(w.size(), 0u);
  }
  EXPECT_FALSE(a.empty());
}

// Names of one length with the same first letters are told apart by any later letter, at every
// length a name may have: a word is its own text, also read out of a longer one, and no text that
// differs from it in a single letter; a screen that noted it finds it and none of those.
TEST(Words, NamesOfOneLengthDifferInAnyLaterLetter) {
  for (std::size_t n = Word::kKeyLetters + 1; n <= 40; ++n) {
    std::string name;
    for (std::size_t i = 0; i < n; ++i) name += static_cast<char>('a' + i % 26);
    SCOPED_TRACE(name);
    const Word w = name;
    const std::string longer = name + "#";
    EXPECT_TRUE(w.is(name, Word::keyOf(name)));
    EXPECT_TRUE(w.is(std::string_view(longer).substr(0, n), Word::keyOf(name)));
    Screen s;
    s.add(named("bg"));
    s.add(named(name));
    s.indexNames();
    EXPECT_EQ(s.find(name), &s.controls[1]);
    for (std::size_t at = Word::kKeyLetters; at < n; ++at) {
      std::string other = name;
      other[at] = '#';
      SCOPED_TRACE(other);
      EXPECT_FALSE(w.is(other, Word::keyOf(other)));
      EXPECT_EQ(s.find(other), nullptr);
    }
  }
}

}  // namespace
}  // namespace qq::ui
