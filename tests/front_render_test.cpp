// The renderer drawing real screens and hand-made controls into the offscreen canvas, checked
// by their pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "front/offscreen.h"
#include "front/renderer.h"
#include "front/window.h"
#include "game/face_widget.h"
#include "support/clan.h"
#include "support/world.h"

namespace qq::test {
namespace {

using front::OffscreenCanvas;

struct Rgb {
  int r, g, b;
};

Rgb pixel(SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
  return {r, g, b};
}

// Pixels in the rectangle much darker than the skin's paper and frames: text ink.
int inkPixels(SDL_Surface* s, int x, int y, int w, int h) {
  int n = 0;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) {
      const Rgb p = pixel(s, xx, yy);
      n += p.r + p.g + p.b < 3 * 110;
    }
  return n;
}

int differing(SDL_Surface* a, SDL_Surface* b, int x, int y, int w, int h) {
  int n = 0;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) {
      const Rgb p = pixel(a, xx, yy), q = pixel(b, xx, yy);
      n += p.r != q.r || p.g != q.g || p.b != q.b;
    }
  return n;
}

SDL_Surface* copyOf(SDL_Surface* s) {
  return SDL_ConvertSurface(s, s->format, 0);
}

// A control of that kind, name and place: what the builders below have in common.
ui::Control placed(ui::Kind kind, std::string name, float x, float y, float w, float h) {
  ui::Control c;
  c.name = std::move(name);
  c.kind = kind;
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  return c;
}

ui::Control panel(float x, float y, float w, float h, ui::Color c) {
  ui::Control p = placed(ui::Kind::Panel, "p", x, y, w, h);
  p.style = "plain";
  p.color = c;
  return p;
}

ui::Control picture(std::string path, float x, float y, float w, float h) {
  ui::Control p = placed(ui::Kind::Picture, "pic", x, y, w, h);
  p.picture = std::move(path);
  return p;
}

ui::Control button(std::string text, float x, float y, float w, float h) {
  ui::Control b = placed(ui::Kind::Button, "b", x, y, w, h);
  b.text = std::move(text);
  return b;
}

struct Canvas : ::testing::Test {
  Canvas() {
    std::string err;
    canvas = OffscreenCanvas::create(res.path(), &err);
    if (!canvas) ADD_FAILURE() << err;
    // A white square picture in the test's own resource tree, to see tints exactly.
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    IMG_SavePNG(white, (res.path() / "white.png").string().c_str());
    SDL_FreeSurface(white);
    w.shell.start();
    // The title page's controls give way to the test's own, over a black ground.
    controls() = {panel(0, 0, 1280, 720, {0, 0, 0, 255})};
  }
  std::vector<ui::Control>& controls() { return w.shell.NowNode()->screen.controls; }
  SDL_Surface* draw(const ui::Control* hover = nullptr, const ui::Control* held = nullptr) {
    canvas->draw(w.shell, hover, held);
    return canvas->surface();
  }
  TempDir res{"qq-front-"};
  World w;
  std::unique_ptr<OffscreenCanvas> canvas;
};

TEST_F(Canvas, PictureTintMultipliesAndAlphaBlends) {
  ui::Control pic = picture("white.png", 100, 100, 50, 50);
  pic.color = {255, 128, 0, 255};
  controls().push_back(pic);
  pic.x = 300;
  pic.alpha = 0.5f;
  controls().push_back(pic);
  SDL_Surface* s = draw();
  const Rgb full = pixel(s, 125, 125), half = pixel(s, 325, 125), outside = pixel(s, 200, 125);
  EXPECT_EQ(full.r, 255);
  EXPECT_NEAR(full.g, 128, 2);
  EXPECT_EQ(full.b, 0);
  EXPECT_NEAR(half.r, 128, 3);
  EXPECT_NEAR(half.g, 64, 3);
  EXPECT_EQ(outside.r + outside.g + outside.b, 0);
}

TEST_F(Canvas, LinesFollowTheirPointsInTheirColourAndWidth) {
  ui::Control line;
  line.name = "l";
  line.kind = ui::Kind::Lines;
  line.points = {{100, 100}, {300, 100}, {300, 200}};
  line.lineWidth = 6;
  line.color = {0, 0, 255, 255};
  controls().push_back(line);
  SDL_Surface* s = draw();
  EXPECT_EQ(pixel(s, 200, 100).b, 255);
  EXPECT_EQ(pixel(s, 200, 102).b, 255);
  EXPECT_EQ(pixel(s, 300, 150).b, 255);
  EXPECT_EQ(pixel(s, 200, 110).b, 0);
  EXPECT_EQ(pixel(s, 250, 150).b, 0);
}

TEST_F(Canvas, OffsetsAndHiddenControls) {
  ui::Control moved = panel(0, 0, 20, 20, {0, 255, 0, 255});
  moved.dx = 50;
  moved.dy = 60;
  controls().push_back(moved);
  ui::Control hidden = panel(200, 200, 20, 20, {255, 0, 0, 255});
  hidden.visible = false;
  controls().push_back(hidden);
  ui::Control clear = panel(300, 200, 20, 20, {255, 0, 0, 255});
  clear.alpha = 0;
  controls().push_back(clear);
  SDL_Surface* s = draw();
  EXPECT_EQ(pixel(s, 60, 70).g, 255);
  EXPECT_EQ(pixel(s, 10, 10).g, 0);
  EXPECT_EQ(pixel(s, 210, 210).r, 0);
  EXPECT_EQ(pixel(s, 310, 210).r, 0);
}

TEST_F(Canvas, LabelsAlignInsideTheirBox) {
  for (ui::Align a : {ui::Align::Left, ui::Align::Right}) {
    controls().resize(1);
    ui::Control label;
    label.name = "t";
    label.kind = ui::Kind::Label;
    label.text = "家谱";
    label.fontSize = 32;
    label.color = {255, 255, 255, 255};
    label.x = 100;
    label.y = 100;
    label.w = 600;
    label.h = 60;
    label.align = a;
    controls().push_back(label);
    SDL_Surface* s = draw();
    auto lit = [s](int x0, int x1) {
      int n = 0;
      for (int y = 100; y < 160; ++y)
        for (int x = x0; x < x1; ++x) n += pixel(s, x, y).r > 128;
      return n;
    };
    const bool left = a == ui::Align::Left;
    EXPECT_GT(lit(left ? 100 : 600, left ? 200 : 700), 50) << "ink where the text belongs";
    EXPECT_EQ(lit(left ? 600 : 100, left ? 700 : 200), 0) << "nothing on the other side";
  }
}

// White rich text at (100, 100), 40 high, in a box 800 by 80.
ui::Control richLabel(std::string text) {
  ui::Control rich;
  rich.name = "r";
  rich.kind = ui::Kind::RichLabel;
  rich.text = std::move(text);
  rich.fontSize = 40;
  rich.color = {255, 255, 255, 255};
  rich.x = 100;
  rich.y = 100;
  rich.w = 800;
  rich.h = 80;
  return rich;
}

TEST_F(Canvas, RichTextColoursItsTaggedPiece) {
  controls().push_back(richLabel("[color=#FF0000]红红[/color][b]白白[/b]"));
  SDL_Surface* s = draw();
  int red = 0, white = 0, redRight = 0;
  for (int y = 100; y < 180; ++y)
    for (int x = 100; x < 260; ++x) {
      const Rgb p = pixel(s, x, y);
      const bool isRed = p.r > 200 && p.g < 60 && p.b < 60;
      const bool isWhite = p.r > 200 && p.g > 200 && p.b > 200;
      if (x < 180) red += isRed;
      if (x >= 180) white += isWhite, redRight += isRed;
    }
  EXPECT_GT(red, 40);
  EXPECT_GT(white, 40);
  EXPECT_EQ(redRight, 0);
}

// A colour named in the markup is the palette's colour, pixel for pixel the same as its code.
TEST_F(Canvas, RichTextNamedColourDrawsThePalettesColour) {
  controls().push_back(richLabel("[color=stress]红红[/color]白"));
  SDL_Surface* named = copyOf(draw());
  controls().back().text = "[color=#B22222]红红[/color]白";
  SDL_Surface* coded = copyOf(draw());
  int stressed = 0;
  for (int y = 100; y < 180; ++y)
    for (int x = 100; x < 180; ++x) {
      const Rgb p = pixel(named, x, y);
      stressed += p.r == 0xB2 && p.g == 0x22 && p.b == 0x22;
    }
  EXPECT_GT(stressed, 40) << "the named piece is drawn in the palette's stress red";
  EXPECT_EQ(differing(named, coded, 0, 0, 1280, 720), 0);
  SDL_FreeSurface(named);
  SDL_FreeSurface(coded);
}

TEST_F(Canvas, ButtonsShowHoverPressedAndDisabledLooks) {
  ui::Control b = button("确定", 500, 300, 200, 60);
  b.align = ui::Align::Center;
  controls().push_back(b);
  const ui::Control* button = &controls().back();
  SDL_Surface* normal = copyOf(draw());
  EXPECT_GT(inkPixels(normal, 500, 300, 200, 60), 30) << "the label is drawn inside the frame";
  SDL_Surface* hover = copyOf(draw(button));
  SDL_Surface* held = copyOf(draw(button, button));
  controls().back().disabled = true;
  SDL_Surface* disabled = copyOf(draw());
  for (SDL_Surface* other : {hover, held, disabled})
    EXPECT_GT(differing(normal, other, 500, 300, 200, 60), 100);
  EXPECT_GT(differing(hover, held, 500, 300, 200, 60), 100);
  EXPECT_EQ(differing(normal, hover, 0, 0, 400, 720), 0) << "looks stay inside the button";
  for (SDL_Surface* x : {normal, hover, held, disabled}) SDL_FreeSurface(x);
}

TEST_F(Canvas, UnchangedTextIsNotRasterisedAgain) {
  ui::Control label = placed(ui::Kind::Label, "t", 0, 0, 400, 40);
  label.text = "一年又一年";
  controls().push_back(label);
  draw();
  const std::size_t made = canvas->renderer().cache().misses();
  draw();
  draw();
  EXPECT_EQ(canvas->renderer().cache().misses(), made);
  controls().back().text = "又一年";
  draw();
  EXPECT_EQ(canvas->renderer().cache().misses(), made + 1);
}

// Two canvases for the title page with a card over what a test puts under it: the one that
// leaves out what the card hides, and the one that draws the same frame whole.
struct UnderACard : ::testing::Test {
  UnderACard() {
    std::string err;
    split = OffscreenCanvas::create(QQ_RES_DIR, &err);
    whole = OffscreenCanvas::create(QQ_RES_DIR, &err);
    if (!split || !whole) ADD_FAILURE() << err;
    w.shell.start();
    card.style = "card";
  }
  std::vector<ui::Control>& page() { return w.shell.NowNode()->screen.controls; }
  World w;
  std::unique_ptr<OffscreenCanvas> split, whole;
  ui::Control veil = panel(0, 0, 1280, 720, {20, 10, 0, 150});
  ui::Control card = panel(200, 96, 880, 528, {255, 255, 255, 255});
};

// A veil under a card is filled only where the card's opaque middle does not hide it: the frame
// is the one a whole veil gives (a veil whose edge is no whole pixel is filled whole), whatever
// lies between them, over a card drawn through or faded.
TEST_F(UnderACard, AVeilIsFilledWhereTheCardDoesNotHideIt) {
  const std::size_t title = page().size();
  auto& page = this->page();
  ui::Control between = panel(300, 200, 400, 300, {200, 0, 0, 90});
  struct Case {
    const char* what;
    float cardAlpha;
    bool withBetween;
  };
  for (const Case c : {Case{"a card over the veil", 1, false}, Case{"a fill between them", 1, true},
                       Case{"a card fading in", 0.6f, true}}) {
    page.resize(title);
    card.alpha = c.cardAlpha;
    page.push_back(veil);
    if (c.withBetween) page.push_back(between);
    page.push_back(card);
    split->draw(w.shell);
    page[title].y = -0.5f;  // filled whole: (int)-0.5 is 0, and the 721st row lies off the screen
    page[title].h = 721;
    whole->draw(w.shell);
    EXPECT_EQ(differing(split->surface(), whole->surface(), 0, 0, 1280, 720), 0) << c.what;
    // The veil shows where the card does not hide it.
    const Rgb corner = pixel(split->surface(), 40, 40);
    EXPECT_LT(corner.r + corner.g + corner.b, 3 * 200) << c.what;
  }
}

// What a card's opaque middle hides of the page under it is left out of each control drawn
// before it (the paper, a portrait's layers, text, a text that runs past its box, a button),
// whatever draws between them; a scaled picture and lines are drawn whole. The frame is the one
// drawn with a card that hides nothing: one whose left edge is no whole pixel (drawn at the same
// place, (int)200.5 is 200).
TEST_F(UnderACard, WhatItHidesIsLeftOutOfThePageAndTheFrameIsTheOneDrawnWhole) {
  auto& page = this->page();
  ui::Control paper = panel(0, 0, 1280, 720, {255, 255, 255, 255});
  paper.style = "paper";
  ui::Control face = picture("sprite/man/youth/face/1.png", 120, 60, 240, 300);
  ui::Control scaled = picture("sprite/man/youth/clothe/1.png", 150, 100, 300, 375);
  ui::Control text;
  text.name = "t";
  text.kind = ui::Kind::Label;
  text.fontSize = 26;
  text.color = {40, 30, 20, 255};
  text.x = 150;
  text.y = 110;
  text.w = 300;
  text.h = 30;  // four lines: they run past the box, out from under the card
  text.text = "百姓生活一片祥和，安居乐业，族中子弟勤于耕读，家道日兴，声望远播乡里";
  ui::Control next = button("继续", 1000, 560, 200, 56);
  next.disabled = true;  // not live: it goes into the frame with the rest
  ui::Control lines;
  lines.name = "l";
  lines.kind = ui::Kind::Lines;
  lines.points = {{100, 300}, {1200, 320}};
  lines.lineWidth = 3;
  lines.color = {120, 20, 20, 255};
  struct Case {
    const char* what;
    std::vector<ui::Control> under;
  };
  for (const Case& c :
       {Case{"the paper and a portrait's layer", {paper, face}},
        Case{"text past its box and a button", {paper, text, next}},
        Case{"a scaled picture and lines, drawn whole", {paper, scaled, lines}},
        Case{"all of them under a veil", {paper, face, scaled, text, lines, veil}}}) {
    page = c.under;
    page.push_back(card);
    split->draw(w.shell);
    page.back().x = 200.5f;
    whole->draw(w.shell);
    EXPECT_EQ(differing(split->surface(), whole->surface(), 0, 0, 1280, 720), 0) << c.what;
    // The page shows beside the card.
    const Rgb left = pixel(split->surface(), 100, 400);
    EXPECT_GT(left.r + left.g + left.b, 30) << c.what;
  }
}

// The frames made ahead are kept apart from the texts and pictures: a run of texts that spends
// the cache's budget many times over leaves them made.
TEST_F(Canvas, FramesMadeAheadOutlastTheTexts) {
  ui::Control card = panel(200, 96, 880, 528, {255, 255, 255, 255});
  card.style = "card";
  front::Renderer& r = canvas->renderer();
  front::Looks looks;
  looks.frames = {card};
  r.aheadLooks(looks);
  while (r.settle()) {
  }
  ASSERT_EQ(r.frames().misses(), 1u);
  ui::Control label = placed(ui::Kind::Label, "t", 0, 0, 1280, 700);
  label.fontSize = 40;
  controls().push_back(label);
  // Ten lines of 1280 pixels each time: 2.5 MB a text.
  std::string words;
  for (int i = 0; i < 50; ++i) words += "ABCDEFGHIJ ";
  for (int i = 0; i < 24; ++i) {
    controls().back().text = words + std::to_string(i);
    draw();
  }
  controls().back().text = words + "0";
  const std::size_t made = r.cache().misses();
  draw();
  ASSERT_EQ(r.cache().misses(), made + 1) << "the cache dropped the first text";
  controls().back() = card;
  draw();
  EXPECT_EQ(r.frames().misses(), 1u) << "the card's frame was still made";
}

// A picture with transparent margins is held without them: the cache is charged the part that
// shows (and a transparent pixel around it), and the frame is the one the whole picture draws.
TEST_F(Canvas, TransparentMarginsAreLeftOutOfTheTextureAndTheFrameIsTheSame) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  const SDL_Rect inside{15, 20, 10, 10};
  SDL_FillRect(s, &inside, SDL_MapRGBA(s->format, 200, 40, 40, 160));
  IMG_SavePNG(s, (res.path() / "layer.png").string().c_str());
  SDL_FreeSurface(s);
  std::string err;
  auto whole = OffscreenCanvas::create(res.path(), &err);
  ASSERT_TRUE(whole) << err;
  whole->renderer().keep({"layer.png"});  // kept pictures are held whole
  whole->renderer().awaitPrefetch();
  while (whole->renderer().settle()) {
  }
  struct Case {
    float x, y, w, h;
  };
  for (const Case c : {Case{100, 100, 40, 40}, Case{300, 50, 80, 80}}) {
    ui::Control pic = picture("layer.png", c.x, c.y, c.w, c.h);
    pic.color = {255, 255, 255, 255};
    controls().push_back(pic);
    draw();
    whole->draw(w.shell);
    const int differ = differing(canvas->surface(), whole->surface(), 0, 0, 1280, 720);
    if (c.w == 40)
      EXPECT_EQ(differ, 0) << "drawn at its own size";
    else
      EXPECT_LE(differ, 4 * 20) << "scaled: at most the edge of the square's picture may move";
    const float k = c.w / 40;
    const Rgb mid =
        pixel(canvas->surface(), static_cast<int>(c.x + 20 * k), static_cast<int>(c.y + 25 * k));
    EXPECT_GT(mid.r, 100) << "the square shows";
    controls().pop_back();
  }
  EXPECT_EQ(canvas->renderer().cache().bytes(), front::TextureCache::cost(12, 12));
}

// The scenes and the skin are kept for the run beside the cache: made into textures between
// frames, never counted against the budget nor dropped with what it drops, made again on the
// side once the device lost them, and drawn as a picture decoded by the frame would be.
TEST_F(Canvas, KeptPicturesAreMadeBetweenFramesAndStayOutsideTheCache) {
  std::string err;
  auto fresh = OffscreenCanvas::create(QQ_RES_DIR, &err);
  ASSERT_TRUE(fresh) << err;
  auto kept = OffscreenCanvas::create(QQ_RES_DIR, &err);
  ASSERT_TRUE(kept) << err;
  const std::vector<std::string> all = front::keptPictures(QQ_RES_DIR);
  for (const char* p : {"sprite/ui/paper.png", "sprite/event/chun.png", "sprite/jh/1.png"})
    EXPECT_NE(std::find(all.begin(), all.end(), p), all.end()) << p;
  EXPECT_EQ(std::count_if(all.begin(), all.end(),
                          [](const std::string& p) { return p.starts_with("sprite/man/"); }),
            0)
      << "portraits' layers are many and go through the cache";

  // The window leaves the pages before a game to the cache: shown once, or between games.
  World before;
  const std::vector<std::string> window = front::picturesToKeep(before.shell, QQ_RES_DIR);
  for (const char* p : {"sprite/ui/title.png", "sprite/ui/agreement.png", "sprite/ui/opening.png"})
    EXPECT_EQ(std::count(window.begin(), window.end(), p), 0) << p;
  for (const char* p : {"sprite/ui/paper.png", "sprite/ui/citang.png", "sprite/event/chun.png"})
    EXPECT_EQ(std::count(window.begin(), window.end(), p), 1) << p;

  front::Renderer& r = kept->renderer();
  r.keep(all);
  r.awaitPrefetch();
  std::size_t settled = 0;
  while (r.settle()) ++settled;
  EXPECT_EQ(settled, all.size());

  const ui::Control scene = picture("sprite/event/chun.png", 320, 160, 640, 400);
  controls().push_back(scene);
  fresh->draw(w.shell);
  kept->draw(w.shell);
  EXPECT_EQ(r.cache().misses(), 0u) << "the frame made no texture";
  EXPECT_EQ(differing(kept->surface(), fresh->surface(), 0, 0, 1280, 720), 0);

  // A page of portraits' layers fills the cache past its budget: the scene stays.
  ui::Control layer = scene;
  layer.w = 240;
  layer.h = 300;
  for (const auto& e : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(QQ_RES_DIR) / "sprite/man")) {
    if (e.path().extension() != ".png") continue;
    layer.picture = std::filesystem::relative(e.path(), QQ_RES_DIR).string();
    controls().back() = layer;
    kept->draw(w.shell);
  }
  ASSERT_GT(r.cache().misses(), 120u) << "enough layers to spend the budget";
  controls().back() = scene;
  const std::size_t made = r.cache().misses();
  kept->draw(w.shell);
  EXPECT_EQ(r.cache().misses(), made);
  EXPECT_EQ(differing(kept->surface(), fresh->surface(), 0, 0, 1280, 720), 0);

  r.forget();
  r.awaitPrefetch();
  settled = 0;
  while (r.settle()) ++settled;
  EXPECT_EQ(settled, all.size()) << "made again on the side";
  kept->draw(w.shell);
  EXPECT_EQ(differing(kept->surface(), fresh->surface(), 0, 0, 1280, 720), 0);
}

// The faces a year's pages show next are made between frames, the blessed members' first: the
// frame that shows one makes no texture.
TEST(Ahead, TheHouseholdsPortraitsAreMadeBetweenFramesTheBlessedFirst) {
  Clan c(3, Begin::Founded);
  for (int i = 0; i < 6; ++i) {
    const int id = c.gd.create_npc("王", i % 2 ? Sex::Man : Sex::Woman, true);
    c.gd.NewName(id);
    Person& p = c.gd.npc(id);
    p.face = c.gd.CreateFace(Stage::Youth, Looks::Bad, p.sex);
    p.age = 10 + 15 * i;
  }
  const std::vector<int> members = c.gd.choiceNPCList(1);
  ASSERT_GE(members.size(), 8u);
  const int blessed = members.back();
  for (int id : members) c.gd.npc(id).bless = id == blessed;

  const std::vector<std::string> layers = front::householdPortraits(c.gd);
  ui::Screen screen;
  Face face(screen, "", 0, 0, 240, 300);
  auto layersOf = [&](int id) {
    face.changeFace(c.gd, id);
    std::vector<std::string> out;
    for (const ui::Control& l : screen.controls) out.push_back(l.picture);
    return out;
  };
  const std::vector<std::string> first = layersOf(blessed);
  ASSERT_GE(layers.size(), first.size());
  EXPECT_TRUE(std::equal(first.begin(), first.end(), layers.begin())) << "the blessed first";
  for (int id : members)
    for (const std::string& l : layersOf(id))
      EXPECT_EQ(std::count(layers.begin(), layers.end(), l), 1) << l << " once";

  std::string err;
  auto canvas = OffscreenCanvas::create(QQ_RES_DIR, &err);
  ASSERT_TRUE(canvas) << err;
  front::Renderer& r = canvas->renderer();
  r.ahead(layers);
  std::size_t made = 0;
  while (r.settle()) ++made;
  EXPECT_EQ(made, layers.size());
  c.shell.start();
  canvas->draw(c.shell);  // the title's own texts and frames
  auto& controls = c.shell.NowNode()->screen.controls;
  for (int id : members) {
    const std::vector<std::string> mine = layersOf(id);
    for (const std::string& l : mine) controls.push_back(picture(l, 40, 40, 240, 300));
  }
  const std::size_t before = r.cache().misses();
  canvas->draw(c.shell);
  EXPECT_EQ(r.cache().misses(), before) << "no face was made by the frame";
}

// After two equal frames the renderer draws the controls the pointer cannot change from a picture
// it made of them; every frame must still be the one drawn afresh, whatever lies over what.
TEST(StillBase, FramesFromTheBaseAreTheFramesDrawnAfresh) {
  World w;
  w.shell.start();
  std::string err;
  auto kept = OffscreenCanvas::create(QQ_RES_DIR, &err);
  ASSERT_TRUE(kept) << err;
  auto& page = w.shell.NowNode()->screen.controls;
  ui::Control button;
  button.name = "b";
  button.kind = ui::Kind::Button;
  button.text = "确定";
  button.x = 40;
  button.y = 40;
  button.w = 200;
  button.h = 60;
  ui::Control label;  // drawn after the button and over it: must stay over it
  label.name = "over";
  label.kind = ui::Kind::Label;
  label.text = "上面的字";
  label.color = {200, 0, 0, 255};
  label.x = 60;
  label.y = 50;
  label.w = 200;
  label.h = 40;
  ui::Control veil;  // covers a second button whole: that one cannot be reached
  veil.name = "veil";
  veil.kind = ui::Kind::Panel;
  veil.style = "plain";
  veil.color = {0, 0, 0, 120};
  veil.x = 300;
  veil.y = 20;
  veil.w = 300;
  veil.h = 120;
  page.push_back(button);
  page.push_back(label);
  ui::Control hidden = button;
  hidden.x = 340;
  page.push_back(hidden);
  page.push_back(veil);
  const ui::Control* titleButton = &w.get("sys");
  const ui::Control* mine = &page[page.size() - 4];
  const ui::Control* underVeil = &page[page.size() - 2];

  struct Case {
    const char* what;
    const ui::Control* hover;
    const ui::Control* held;
  };
  const Case cases[] = {
      {"nothing under the pointer", nullptr, nullptr},
      {"hover on a title button", titleButton, nullptr},
      {"hover on the button under a label", mine, nullptr},
      {"pressing the button under a label", mine, mine},
      {"a held button under the veil", underVeil, underVeil},
      {"back to nothing", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    auto fresh = OffscreenCanvas::create(QQ_RES_DIR, &err);
    ASSERT_TRUE(fresh) << err;
    fresh->draw(w.shell, c.hover, c.held);
    for (int frame = 1; frame <= 3; ++frame) {
      kept->draw(w.shell, c.hover, c.held);
      EXPECT_EQ(differing(kept->surface(), fresh->surface(), 0, 0, 1280, 720), 0)
          << c.what << ", frame " << frame;
    }
  }
  // The label still shows in its own colour over the button's face.
  int redInk = 0;
  for (int y = 50; y < 90; ++y)
    for (int x = 60; x < 240; ++x) {
      const Rgb p = pixel(kept->surface(), x, y);
      redInk += p.r > 150 && p.g < 60 && p.b < 60;
    }
  EXPECT_GT(redInk, 40);
}

// While a page stands, the looks' veil is laid over a picture of it between frames, in steps; the
// frame that opens a card over the page copies that picture and draws none of the page (its
// pictures and texts, dropped from the cache meanwhile, are not made again), and every frame, the
// first and those after, is the one drawn afresh, as is that of a page that changed under it.
TEST(VeiledPage, ACardOverAStandingPageCopiesThePageVeiled) {
  ui::Control paper = panel(0, 0, 1280, 720, {255, 255, 255, 255});
  paper.style = "paper";
  ui::Control text = placed(ui::Kind::Label, "t", 420, 60, 600, 40);
  text.fontSize = 26;
  text.color = {40, 30, 20, 255};
  text.text = "族中子弟勤于耕读，家道日兴";
  ui::Control frame = panel(24, 24, 336, 592, {255, 255, 255, 255});
  frame.style = "card";
  const ui::Control scaled = picture("sprite/event/chun.png", 32, 128, 704, 440);
  const ui::Control next = button("下一步", 1056, 640, 200, 56);
  const ui::Control veil = panel(0, 0, 1280, 720, {0x1E, 0x18, 0x12, 0xAA});
  ui::Control card = panel(200, 96, 880, 528, {255, 255, 255, 255});
  card.style = "card";
  ui::Control fate = text;
  fate.x = 528;
  fate.y = 216;
  fate.text = "因病而亡";
  const ui::Control ok = button("确定", 540, 552, 200, 52);

  struct Case {
    const char* what;
    bool changed;  // the page's text changes as the card opens
  };
  for (const Case c : {Case{"a page that stood", false}, Case{"a page that changed", true}}) {
    World w;
    w.shell.start();
    std::string err;
    auto kept = OffscreenCanvas::create(QQ_RES_DIR, &err);
    ASSERT_TRUE(kept) << err;
    front::Renderer& r = kept->renderer();
    front::Looks looks;
    looks.veil = veil;
    r.aheadLooks(looks);
    auto& page = w.shell.NowNode()->screen.controls;
    page = {paper, frame, scaled, text, next};
    // The pointer over a button that the veil will cover: the picture shows it as the veil will.
    kept->draw(w.shell, &page.back());
    std::size_t steps = 0;
    while (r.settle()) ++steps;
    EXPECT_GT(steps, 1u) << c.what << ": the page, then the veil in parts";
    kept->draw(w.shell, &page.back());
    EXPECT_FALSE(r.settle()) << c.what << ": a page that stands is veiled once";

    r.cache().clear();
    const std::size_t before = r.cache().misses();
    if (c.changed) page[3].text = "族中子弟勤于耕读";
    for (const ui::Control& over : {veil, card, fate, ok}) page.push_back(over);
    for (int f = 1; f <= 3; ++f) {
      auto fresh = OffscreenCanvas::create(QQ_RES_DIR, &err);
      ASSERT_TRUE(fresh) << err;
      fresh->draw(w.shell);
      kept->draw(w.shell);
      EXPECT_EQ(differing(kept->surface(), fresh->surface(), 0, 0, 1280, 720), 0)
          << c.what << ", frame " << f;
      if (f == 1 && c.changed) {
        EXPECT_GT(r.cache().misses() - before, 2u) << c.what << ": the page drawn anew";
      } else if (f == 1) {
        EXPECT_EQ(r.cache().misses() - before, 2u) << c.what << ": the card's two texts only";
      }
    }
    EXPECT_FALSE(r.settle()) << c.what << ": a page under the veil gets no second one";
  }
}

TEST(TitleShot, EveryButtonOfTheTitleShowsItsLabel) {
  World w;
  w.shell.start();
  std::string err;
  auto canvas = OffscreenCanvas::create(QQ_RES_DIR, &err);
  ASSERT_TRUE(canvas) << err;
  canvas->draw(w.shell);
  SDL_Surface* s = canvas->surface();
  for (const char* name : {"YesData", "FamilyRecord", "chengjiu", "sys", "del"}) {
    const ui::Control& c = w.get(name);
    const int ink = inkPixels(s, static_cast<int>(c.x) + 8, static_cast<int>(c.y) + 6,
                              static_cast<int>(c.w) - 16, static_cast<int>(c.h) - 12);
    if (c.style == "seal") {
      // Paper-coloured text on the seal: count light pixels instead.
      int light = 0;
      for (int y = static_cast<int>(c.y) + 10; y < c.y + c.h - 10; ++y)
        for (int x = static_cast<int>(c.x) + 10; x < c.x + c.w - 10; ++x) {
          const Rgb p = pixel(s, x, y);
          light += p.r > 200 && p.g > 190;
        }
      EXPECT_GT(light, 40) << name;
    } else {
      EXPECT_GT(ink, 40) << name;
    }
  }
  TempDir out("qq-front-");
  ASSERT_TRUE(renderShot(w.shell, QQ_RES_DIR, out.path() / "title.png", &err)) << err;
  SDL_Surface* png = IMG_Load((out.path() / "title.png").string().c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 1280);
  EXPECT_EQ(png->h, 720);
  SDL_FreeSurface(png);
}

TEST(HitTest, FindsTheTopmostClickableAndPanelsHideWhatIsUnder) {
  World w;
  w.shell.start();
  auto& cs = w.shell.NowNode()->screen.controls;
  ui::Control under = placed(ui::Kind::Button, "under", 100, 100, 200, 100);
  ui::Control over = under;
  over.name = "over";
  over.x = 150;
  ui::Control hidden = under;
  hidden.name = "hidden";
  hidden.visible = false;
  ui::Control cover = panel(250, 150, 100, 100, {0, 0, 0, 255});
  cover.name = "cover";
  ui::Control moved = under;
  moved.name = "moved";
  moved.x = 600;
  moved.dx = 100;
  cs = {under, over, hidden, cover, moved};
  struct Case {
    float x, y;
    const char* want;  // nullptr: nothing
  };
  for (const Case c : {Case{120, 120, "under"}, Case{200, 120, "over"}, Case{260, 160, nullptr},
                       Case{650, 120, nullptr}, Case{750, 120, "moved"}, Case{10, 10, nullptr}}) {
    const front::Hit h = front::hitTest(w.shell.layers(), c.x, c.y);
    if (!c.want) {
      EXPECT_FALSE(h) << c.x << "," << c.y;
    } else {
      ASSERT_TRUE(h) << c.want;
      EXPECT_EQ(h.control->name, c.want);
      EXPECT_EQ(h.owner, w.shell.NowNode());
    }
  }
}

TEST(HitTest, OverlaysComeFirst) {
  World w;
  w.shell.start();
  w.shell.msg("测试");
  const ui::Control& ok = w.get("msgBT");
  const front::Hit h = front::hitTest(w.shell.layers(), ok.x + 5, ok.y + 5);
  ASSERT_TRUE(h);
  EXPECT_EQ(h.control, &ok);
}

}  // namespace
}  // namespace qq::test
