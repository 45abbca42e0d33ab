// Portraits: drawn faces stay inside the image sets, and the widget picks the folder and the tints
// from the person's current age and looks and the clan's clothes colour.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/face_table.h"
#include "game/face_widget.h"
#include "support/world.h"

namespace qq {
namespace {

struct PortraitFixture : ::testing::Test {
  test::RecordingNotifier notify;
  Tables tables;
  Random rng{7};
  GameData gd{rng, tables, {}, notify};
  ui::Screen screen;
  Face face{screen, "f_", 0, 0, 240, 300};

  int person(Sex sex, int age, int look) {
    const int id = gd.create_npc("王", sex, true);
    gd.npc(id).age = age;
    gd.npc(id).look = look;
    return id;
  }
  const ui::Control& layer(const char* part) { return screen.get(std::string("f_") + part); }
};

TEST_F(PortraitFixture, DrawnFacesStayWithinTheirRows) {
  for (Sex sex : allOf<Sex>()) {
    for (Stage stage : allOf<Stage>()) {
      for (Looks looks : allOf<Looks>()) {
        const face::Row& row = face::row(sex, stage, looks);
        face::Row seenMax{};
        for (int i = 0; i < 400; ++i) {
          const auto f = gd.CreateFace(stage, looks, sex);
          for (int p = 0; p < face::kParts; ++p) {
            const auto k = static_cast<std::size_t>(p);
            ASSERT_GE(f[k], 1) << toText(sex) << "/" << toText(stage) << " part " << p;
            ASSERT_LE(f[k], row[k]) << toText(sex) << "/" << toText(stage) << " part " << p;
            seenMax[k] = std::max(seenMax[k], f[k]);
          }
          ASSERT_GE(f[9], 0);
          ASSERT_LE(f[9], 6);
        }
        // The upper bound is reachable too: the draw includes the table's maximum.
        EXPECT_EQ(seenMax, row) << toText(sex) << "/" << toText(stage) << "/" << toText(looks);
      }
    }
  }
}

TEST_F(PortraitFixture, StageAndLooksFolderFollowAgeAndLooks) {
  struct Case {
    int age, look;
    const char* eyeFolder;
  };
  const Case cases[] = {
      {12, 80, "sprite/man/child/eye/"},      {13, 49, "sprite/man/youth/eye/bad/"},
      {13, 50, "sprite/man/youth/eye/good/"}, {34, 90, "sprite/man/youth/eye/good/"},
      {35, 90, "sprite/man/middleage/eye/"},  {49, 10, "sprite/man/middleage/eye/"},
      {50, 10, "sprite/man/oldman/eye/"},
  };
  for (const Case& c : cases) {
    const int id = person(Sex::Man, c.age, c.look);
    gd.npc(id).face = {1, 1, 1, 2, 1, 1, 1, 1, 1, 0};
    face.changeFace(gd, id);
    EXPECT_EQ(layer("eye").picture, std::string(c.eyeFolder) + "2.png") << "age " << c.age;
    // Every other part of the youth stage stays in the plain folder.
    EXPECT_EQ(layer("ear").picture.str().find("/good/"), std::string::npos);
    EXPECT_EQ(layer("ear").picture.str().find("/bad/"), std::string::npos);
  }
}

TEST_F(PortraitFixture, HairAndClothesTakeTheirPalettesAndOthersStayUntinted) {
  const int id = person(Sex::Woman, 20, 60);
  gd.npc(id).face[9] = 3;                // crimson
  gd.FamilyData.Family_cloth_color = 1;  // dark slate blue
  face.changeFace(gd, id);
  const ui::Color crimson{0xDC, 0x14, 0x3C, 255};
  EXPECT_EQ(layer("b_hair").color, crimson);
  EXPECT_EQ(layer("f_hair").color, crimson);
  EXPECT_EQ(layer("clothe").color, (ui::Color{0x48, 0x3D, 0x8B, 255}));
  EXPECT_EQ(layer("face").color, ui::Color{});
  EXPECT_EQ(layer("eye").color, ui::Color{});

  // A new clan colour recolours the clothes of the same face; the part images stay.
  const std::string clothesBefore = layer("clothe").picture;
  gd.FamilyData.Family_cloth_color = 4;  // coral
  face.changeFace(gd, id);
  EXPECT_EQ(layer("clothe").color, (ui::Color{0xFF, 0x7F, 0x50, 255}));
  EXPECT_EQ(layer("clothe").picture, clothesBefore);
}

TEST_F(PortraitFixture, NumbersBeyondAFolderStillNameAnExistingImage) {
  // A middle-aged woman's face shown once she is old: b_hair 2 is fine, but a child's eyebrow 21
  // exceeds every later stage. The widget must name a file the generator wrote.
  const int id = person(Sex::Woman, 60, 30);
  gd.npc(id).face = {10, 4, 1, 13, 21, 13, 5, 16, 10, 0};
  face.changeFace(gd, id);
  for (std::string_view part : face::kPartNames) {
    const std::string& pic = layer(std::string(part).c_str()).picture;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QQ_RES_DIR) / pic)) << pic;
  }
}

TEST_F(PortraitFixture, LayersAreFoundAfterThePageMovesControlsFromUnderThem) {
  // The worship page lifts its result picture over the portrait once the portrait is added: every
  // layer moves one place down the screen.
  ui::Screen page;
  ui::Control& result = page.add(ui::Control{});
  result.name = "state";
  result.picture = "sprite/event/bad.png";
  Face moved{page, "face_", 0, 0, 240, 300};
  const ui::Control state = page.get("state");
  page.removePrefix("state");
  page.add(state);
  const int id = person(Sex::Man, 20, 80);
  gd.npc(id).face = {1, 1, 1, 2, 1, 1, 1, 1, 1, 0};
  moved.changeFace(gd, id);
  moved.setVisible(false);
  EXPECT_EQ(page.get("face_eye").picture, "sprite/man/youth/eye/good/2.png");
  EXPECT_FALSE(page.get("face_mouth").visible);
  EXPECT_EQ(page.get("state").picture, "sprite/event/bad.png");
  EXPECT_TRUE(page.get("state").visible);
}

}  // namespace
}  // namespace qq
