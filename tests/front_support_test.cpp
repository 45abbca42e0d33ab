// The front end's small pieces: the texture budget, the picture decoder, decibels to mixer volume,
// agreement address.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "front/audio_sdl.h"
#include "front/picture_decoder.h"
#include "front/platform_sdl.h"
#include "front/texture_cache.h"

namespace qq::front {
namespace {

TEST(TextureCache, DropsTheLeastRecentlyUsedPastTheBudget) {
  TextureCache cache(3 * TextureCache::cost(10, 10));  // room for three 10x10 textures
  for (const char* k : {"a", "b", "c"}) cache.put(k, CachedTexture{nullptr, 10, 10});
  ASSERT_NE(cache.find("a"), nullptr);  // "a" is now the freshest, "b" the stalest
  cache.put("d", CachedTexture{nullptr, 10, 10});
  EXPECT_EQ(cache.find("b"), nullptr);
  for (const char* k : {"a", "c", "d"}) EXPECT_NE(cache.find(k), nullptr) << k;
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.bytes(), 3 * (400 + TextureCache::kPerTexture));
}

TEST(TextureCache, OneEntryLargerThanTheBudgetStaysUntilTheNext) {
  TextureCache cache(TextureCache::cost(5, 5));
  cache.put("small", CachedTexture{nullptr, 2, 2});
  cache.put("huge", CachedTexture{nullptr, 100, 100});
  EXPECT_EQ(cache.find("small"), nullptr);
  ASSERT_NE(cache.find("huge"), nullptr);
  EXPECT_EQ(cache.find("huge")->w, 100);
  cache.put("huge", CachedTexture{nullptr, 1, 1});  // replacing a key frees the old bytes
  EXPECT_EQ(cache.bytes(), TextureCache::cost(1, 1));
  EXPECT_EQ(cache.misses(), 3u);
}

// A glyph's pixels are few next to what a driver keeps for each texture: a budget of eight glyphs
// holds a dozen textures of one pixel, not a thousand.
TEST(TextureCache, TinyTexturesAreChargedWhatTheDriverKeepsForEach) {
  const std::size_t budget = TextureCache::cost(20, 26) * 8;
  TextureCache cache(budget);
  for (int i = 0; i < 1000; ++i) cache.put("g" + std::to_string(i), CachedTexture{nullptr, 1, 1});
  EXPECT_EQ(cache.size(), budget / TextureCache::cost(1, 1));
  EXPECT_LE(cache.bytes(), budget);
  EXPECT_NE(cache.find("g999"), nullptr);
}

TEST(PictureDecoder, HandsOverWhatWasWantedOnceAndDropsWhatAScreenChangeLeftBehind) {
  PictureDecoder d(QQ_RES_DIR);
  EXPECT_EQ(d.take("sprite/ui/paper.png"), nullptr) << "never wanted";
  d.want({"sprite/ui/paper.png", "sprite/ui/panel.png", "sprite/ui/no_such.png"});
  d.finish();
  SDL_Surface* paper = d.take("sprite/ui/paper.png");
  ASSERT_NE(paper, nullptr);
  EXPECT_EQ(paper->w, 1280);
  EXPECT_EQ(paper->h, 720);
  SDL_FreeSurface(paper);
  EXPECT_EQ(d.take("sprite/ui/paper.png"), nullptr) << "handed over at most once";
  EXPECT_EQ(d.take("sprite/ui/no_such.png"), nullptr);
  // The next screen's wish drops the panel nobody took.
  d.want({"sprite/ui/card.png"});
  d.finish();
  EXPECT_EQ(d.take("sprite/ui/panel.png"), nullptr);
  SDL_Surface* card = d.take("sprite/ui/card.png");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->w, 96);
  SDL_FreeSurface(card);
}

// What is kept (the scenes decoded for the whole run) outlives any screen's wish, and is handed
// over without waiting, one at a time, exactly once.
TEST(PictureDecoder, KeptPicturesOutliveLaterWishesAndAreHandedOverOnce) {
  PictureDecoder d(QQ_RES_DIR);
  EXPECT_EQ(d.takeKept().second, nullptr) << "nothing kept yet";
  d.keep({"sprite/ui/paper.png", "sprite/ui/seal.png"});
  d.want({"sprite/ui/panel.png"});
  d.finish();
  d.want({"sprite/ui/card.png"});
  d.finish();
  EXPECT_EQ(d.take("sprite/ui/panel.png"), nullptr) << "a wish the next one dropped";
  std::vector<std::string> handed;
  for (auto [path, s] = d.takeKept(); s; std::tie(path, s) = d.takeKept()) {
    handed.push_back(path);
    SDL_FreeSurface(s);
  }
  EXPECT_EQ(handed, (std::vector<std::string>{"sprite/ui/paper.png", "sprite/ui/seal.png"}));
  SDL_Surface* card = d.take("sprite/ui/card.png");
  EXPECT_NE(card, nullptr) << "the wish after them still stands";
  SDL_FreeSurface(card);
  // A kept picture taken by a frame before it was handed over is not handed over again.
  d.keep({"sprite/ui/divider.png"});
  d.finish();
  SDL_Surface* divider = d.take("sprite/ui/divider.png");
  ASSERT_NE(divider, nullptr);
  SDL_FreeSurface(divider);
  EXPECT_EQ(d.takeKept().second, nullptr);
}

TEST(MixerVolume, DecibelsMapToTheMixerRange) {
  struct Case {
    double db;
    int volume;
  };
  for (const Case c : {Case{0, MIX_MAX_VOLUME}, Case{3, MIX_MAX_VOLUME}, Case{-6, 64},
                       Case{-20, 13}, Case{-80, 0}, Case{-120, 0}}) {
    EXPECT_NEAR(mixerVolume(c.db), c.volume, 1) << c.db;
  }
}

TEST(AgreementAddress, BundledPageUnlessTheBuildNamesAnother) {
  EXPECT_EQ(resolveAddress("agreement.html", "/opt/qq/res", ""),
            "file:///opt/qq/res/agreement.html");
  EXPECT_EQ(resolveAddress("agreement.html", "/opt/qq/res/", "https://example.org/terms"),
            "https://example.org/terms");
  EXPECT_EQ(resolveAddress("https://example.org/x", "/opt/qq/res", "https://example.org/terms"),
            "https://example.org/x");
  EXPECT_EQ(resolveAddress("docs/../agreement.html", "/opt/qq/res", ""),
            "file:///opt/qq/res/agreement.html");
}

}  // namespace
}  // namespace qq::front
