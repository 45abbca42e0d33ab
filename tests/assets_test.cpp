// The pictures on disk must match what the portrait tables, the event pages, the emblem stepper
// and the skin promise. Paths are derived from face_table.h so that a table change without new
// art fails here rather than as a blank portrait in the game.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/face_table.h"

namespace {

namespace fs = std::filesystem;
namespace face = qq::face;
using qq::allOf;
using qq::Looks;
using qq::Sex;
using qq::Stage;
using qq::toText;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// A failed read still gives a surface, never null: cairo returns one in an error state. The status
// therefore tells a missing or broken file from a good one, and has to be checked before the
// pixels are read.
Surface load(const std::string& rel) {
  const fs::path p = fs::path(QQ_RES_DIR) / rel;
  return Surface(cairo_image_surface_create_from_png(p.c_str()), &cairo_surface_destroy);
}

// Decodes the file and checks its size; returns the surface for further checks.
Surface expectImage(const std::string& rel, int w, int h) {
  Surface s = load(rel);
  EXPECT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS) << rel;
  // An error surface has no size, so a file that failed to decode is reported once and not again
  // for its width and height. A w of 0 or less asks for decoding alone.
  if (cairo_surface_status(s.get()) == CAIRO_STATUS_SUCCESS && w > 0) {
    EXPECT_EQ(cairo_image_surface_get_width(s.get()), w) << rel;
    EXPECT_EQ(cairo_image_surface_get_height(s.get()), h) << rel;
  }
  return s;
}

// Both figures are 0 for a surface that did not decode, and for a picture without a single pixel
// above half opacity.
struct Coverage {
  double meanLuma = 0;     // over pixels with alpha > 0.5
  double opaqueShare = 0;  // share of such pixels
};

Coverage measure(cairo_surface_t* s) {
  Coverage c;
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return c;
  // Cairo asks for a flush before the pixel memory is read directly, so that pending drawing has
  // landed in it.
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s), w = cairo_image_surface_get_width(s),
            h = cairo_image_surface_get_height(s);
  // In cairo's formats without alpha the top byte means nothing, so their pixels are taken as
  // fully opaque instead of being judged by it.
  const bool hasAlpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
  double sum = 0;
  long n = 0;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      // A pixel is one native-endian 32-bit number with alpha on top, then red, green and blue, so
      // shifts find the channels on any byte order.
      const std::uint32_t p = row[x];
      const double a = hasAlpha ? ((p >> 24) & 0xFF) / 255.0 : 1.0;
      // Alpha 127 gives 0.498 and is skipped, 128 gives 0.502 and counts. The skip also keeps the
      // division by a below away from zero.
      if (a <= 0.5) continue;
      // Un-premultiply before weighing the channels.
      const double r = ((p >> 16) & 0xFF) / 255.0 / a, g = ((p >> 8) & 0xFF) / 255.0 / a,
                   b = (p & 0xFF) / 255.0 / a;
      // The weights add up to 1, so luma runs from 0 to 1. White at alpha 204 is stored as 204 in
      // each channel, and 204 / 255 / 0.8 gives 1 again.
      sum += 0.299 * r + 0.587 * g + 0.114 * b;
      ++n;
    }
  }
  c.meanLuma = n ? sum / n : 0;
  // The share is of the whole frame, transparent pixels included, so a small feature on a large
  // canvas scores low even when it is solid.
  c.opaqueShare = static_cast<double>(n) / (static_cast<double>(w) * h);
  return c;
}

// Every (path, part) the portrait widget can ask for, from the tables.
struct PartImage {
  std::string path;
  int part;
  bool old = false;  // of the old stage
};

// Numbers each part from 1 to coverMax, which knows the sex and the part but not the stage. Every
// stage must therefore have art up to the same number, even where its own rows of the table stop
// lower.
std::vector<PartImage> portraitImages() {
  std::vector<PartImage> out;
  for (Sex sex : allOf<Sex>())
    for (Stage stage : allOf<Stage>())
      for (int part = 0; part < face::kParts; ++part) {
        const std::string dir = "sprite/" + std::string(toText(sex)) + "/" +
                                std::string(toText(stage)) + "/" +
                                std::string(face::kPartNames[static_cast<std::size_t>(part)]) + "/";
        for (int n = 1; n <= face::coverMax(sex, part); ++n) {
          // Parts split by looks have one more folder, as in youth/<part>/good/1.png, and give one
          // path for each looks. The others keep their numbered files directly in the part's
          // folder.
          if (face::splitByLooks(stage, part)) {
            for (Looks looks : allOf<Looks>())
              out.push_back({dir + std::string(toText(looks)) + "/" + std::to_string(n) + ".png",
                             part, stage == Stage::Old});
          } else {
            out.push_back({dir + std::to_string(n) + ".png", part, stage == Stage::Old});
          }
        }
      }
  return out;
}

// The table's rows vary by stage and looks while coverMax does not, so it has to be at least the
// largest of them. Otherwise portraitImages would leave out numbers that a row allows, and the
// tests built on it would not look at that art.
TEST(Assets, CoverMaxReachesEveryRowOfTheTable) {
  for (Sex sex : allOf<Sex>())
    for (Stage stage : allOf<Stage>())
      for (Looks looks : allOf<Looks>())
        for (int part = 0; part < face::kParts; ++part)
          EXPECT_GE(face::coverMax(sex, part),
                    face::row(sex, stage, looks)[static_cast<std::size_t>(part)])
              << toText(sex) << " " << toText(stage) << " " << toText(looks) << " part " << part;
}

TEST(Assets, EveryPortraitPartDecodesAtTheCanvasSizeAndIsNotEmpty) {
  const std::vector<PartImage> images = portraitImages();
  // A list that came out short would let the loop below pass with little checked, so the count has
  // a floor of its own.
  ASSERT_GT(images.size(), 600u);
  for (const PartImage& img : images) {
    Surface s = expectImage(img.path, face::kPortraitW, face::kPortraitH);
    // The floor is tiny because an eye or a mouth covers little of the full canvas. A wholly
    // transparent picture measures 0 and fails, as does one that did not decode.
    EXPECT_GT(measure(s.get()).opaqueShare, 0.0002) << img.path << " draws nothing";
  }
}

// Clothes and old hair are light, so the multiplied colour shows; hair before old age is dark,
// so that no palette colour turns it neon and the colour shows only as a sheen.
TEST(Assets, TintedLayersAreLightOrDarkAsTheirTintNeeds) {
  for (const PartImage& img : portraitImages()) {
    const bool hair = img.part == face::BHair || img.part == face::FHair;
    // Only hair and clothes have a brightness rule here; the other parts pass through unchecked.
    if (!hair && img.part != face::Clothe) continue;
    Surface s = load(img.path);
    if (hair && !img.old)
      EXPECT_LT(measure(s.get()).meanLuma, 0.4) << img.path;
    else
      EXPECT_GT(measure(s.get()).meanLuma, 0.7) << img.path;
  }
}

TEST(Assets, OldHairGreysWhateverTheTint) {
  for (const face::Rgb& c : face::kHairPalette) {
    // Before old age the green of a palette colour must come through unchanged.
    EXPECT_EQ(face::hairTint(c, false).g, c.g);
    const face::Rgb t = face::hairTint(c, true);
    // The gap between the strongest and weakest channel measures how much colour is left: 150,
    // 140, 130 has a gap of 20 and passes, 160, 130, 130 has 30 and fails. The floor on the
    // weakest channel then keeps the grey from being a dark one.
    const int hi = std::max({t.r, t.g, t.b}), lo = std::min({t.r, t.g, t.b});
    EXPECT_LE(hi - lo, 26) << "old hair keeps too much of " << int(c.r) << "," << int(c.g) << ","
                           << int(c.b);
    EXPECT_GE(lo, 120) << "old hair of " << int(c.r) << "," << int(c.g) << "," << int(c.b)
                       << " is not grey but dark";
  }
}

TEST(Assets, VariantsOfAPartDiffer) {
  // Two numbers of one part must not be the same picture, or the face array choice is wasted.
  for (Sex sex : allOf<Sex>())
    for (int part : {face::BHair, face::FHair, face::Eye, face::Eyebrow, face::Mouth, face::Sp}) {
      const std::string dir = "sprite/" + std::string(toText(sex)) + "/child/" +
                              std::string(face::kPartNames[static_cast<std::size_t>(part)]) + "/";
      // The count comes from the child's row for good looks, not from coverMax, so pictures
      // numbered above that row are not compared here.
      const int max = face::row(sex, Stage::Child, Looks::Good)[static_cast<std::size_t>(part)];
      std::vector<std::string> bytes;
      for (int n = 1; n <= max; ++n) {
        Surface s = load(dir + std::to_string(n) + ".png");
        // An error surface has no pixel data to copy, so the test stops before building a string
        // from it.
        ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS);
        cairo_surface_flush(s.get());
        const auto* d = reinterpret_cast<const char*>(cairo_image_surface_get_data(s.get()));
        // The height is taken from kPortraitH and not from the picture, so this relies on the
        // canvas size that EveryPortraitPartDecodesAtTheCanvasSizeAndIsNotEmpty checks.
        bytes.emplace_back(d, static_cast<std::size_t>(cairo_image_surface_get_stride(s.get()) *
                                                       face::kPortraitH));
      }
      // Each pair is compared once: three pictures give 1-2, 1-3 and 2-3. The comparison sits
      // inside EXPECT_TRUE because EXPECT_NE would print both pixel buffers on a failure.
      for (std::size_t a = 0; a < bytes.size(); ++a)
        for (std::size_t b = a + 1; b < bytes.size(); ++b)
          EXPECT_TRUE(bytes[a] != bytes[b]) << dir << a + 1 << " and " << b + 1 << " are identical";
    }
}

TEST(Assets, GoodAndBadYouthFeaturesDiffer) {
  for (Sex sex : allOf<Sex>())
    for (int part : {face::Eye, face::Mouth}) {
      const std::string dir = "sprite/" + std::string(toText(sex)) + "/youth/" +
                              std::string(face::kPartNames[static_cast<std::size_t>(part)]) + "/";
      Surface good = load(dir + "good/1.png"), bad = load(dir + "bad/1.png");
      ASSERT_EQ(cairo_surface_status(good.get()), CAIRO_STATUS_SUCCESS);
      ASSERT_EQ(cairo_surface_status(bad.get()), CAIRO_STATUS_SUCCESS);
      // One length serves both buffers, so the good and the bad picture must share the same stride
      // and the portrait height.
      const std::size_t len =
          static_cast<std::size_t>(cairo_image_surface_get_stride(good.get()) * face::kPortraitH);
      cairo_surface_flush(good.get());
      cairo_surface_flush(bad.get());
      const std::string a(reinterpret_cast<const char*>(cairo_image_surface_get_data(good.get())),
                          len);
      const std::string b(reinterpret_cast<const char*>(cairo_image_surface_get_data(bad.get())),
                          len);
      EXPECT_TRUE(a != b) << dir;
    }
}

TEST(Assets, EventPicturesEmblemsAndSkinDecode) {
  struct Case {
    std::string path;
    int w, h;
  };
  std::vector<Case> cases;
  for (const char* e :
       {"chun", "xia", "qiu", "dong", "zaihai", "chuancheng", "zhuazhou", "jizhen", "chengnian",
        "chusheng", "hunli", "zongjie", "huofeng", "moufan", "good", "bad"})
    cases.push_back({std::string("sprite/event/") + e + ".png", 640, 400});
  for (int n = 1; n <= face::kEmblems; ++n)
    cases.push_back({"sprite/jh/" + std::to_string(n) + ".png", 160, 160});
  for (const char* ui : {"citang", "title", "opening", "end", "agreement", "paper"})
    cases.push_back({std::string("sprite/ui/") + ui + ".png", 1280, 720});
  cases.push_back({"sprite/ui/panel.png", 96, 96});
  cases.push_back({"sprite/ui/card.png", 96, 96});
  for (const char* b : {"normal", "hover", "pressed", "disabled"})
    cases.push_back({std::string("sprite/ui/button_") + b + ".png", 64, 64});
  cases.push_back({"sprite/ui/seal.png", 64, 64});
  cases.push_back({"sprite/ui/divider.png", 480, 12});
  for (const Case& c : cases) {
    Surface s = expectImage(c.path, c.w, c.h);
    const Coverage cov = measure(s.get());
    // A low floor that catches blank art while leaving room for pictures that are mostly
    // transparent.
    EXPECT_GT(cov.opaqueShare, 0.05) << c.path;
  }
}

TEST(Assets, ScenesAndScreensFillTheirWholeFrame) {
  for (const char* p : {"sprite/event/hunli.png", "sprite/event/dong.png", "sprite/ui/citang.png",
                        "sprite/ui/paper.png"}) {
    Surface s = load(p);
    // Nearly every pixel must be more than half opaque: of the 921600 in a 1280 by 720 picture, at
    // most 921 may fall short.
    EXPECT_GT(measure(s.get()).opaqueShare, 0.999) << p;
  }
}

TEST(Assets, NineSliceCentresAreUniformSoStretchingIsClean) {
  // The centre square of a 9-slice frame is stretched both ways: one flat colour there.
  struct Case {
    const char* path;
    int border;
  };
  for (const Case& c : {Case{"sprite/ui/panel.png", 24}, Case{"sprite/ui/card.png", 24},
                        Case{"sprite/ui/button_normal.png", 16}}) {
    Surface s = load(c.path);
    ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS) << c.path;
    cairo_surface_flush(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    const int w = cairo_image_surface_get_width(s.get());
    const unsigned char* d = cairo_image_surface_get_data(s.get());
    // Only the middle row is read, between the borders: for the 96 by 96 panel that is y 48 and x
    // 24 to 71.
    const int y = cairo_image_surface_get_height(s.get()) / 2;
    const auto* row = reinterpret_cast<const std::uint32_t*>(d + y * stride);
    // Whole pixels are compared with the first one inside the border, so a change in alpha fails
    // as well as a change in colour.
    for (int x = c.border; x < w - c.border; ++x)
      EXPECT_EQ(row[x], row[c.border]) << c.path << " x=" << x;
  }
}

}  // namespace
