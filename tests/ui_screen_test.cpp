#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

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

}  // namespace
}  // namespace qq::ui
