// The clan register at 20,000 persons: the layout of the tree (once per change: opening the page,
// or opening or folding a household) and the frames the software renderer draws while the
// player drags and zooms, from the whole tree far out to names at full size. Frame times are
// reported as p50/p99 of the wall clock and of the thread's CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "frame_timing.h"
#include "front/offscreen.h"
#include "game/clan_tree.h"
#include "game/game_data.h"
#include "game/shell.h"
#include "support/grown_clan.h"
#include "support/world.h"
#include "ui/canvas.h"

namespace {

using namespace qq;

constexpr int kPersons = 20000;

using bench::cpuMs;
using bench::report;

// The headless game of the tests, saving nothing, on the register of a grown clan.
struct Game : test::World {
  Game() : World(3, test::realTables(), false) {
    gd.FamilyData = test::grownClan(kPersons, 17);
    // Every household open, so that all 20,000 stand in the tree at once.
    for (Person& p : gd.FamilyData.NPCData.toChange())
      if (p.is_family) p.apart = false;
    gd.rebuildNameIndex();
    shell.start();
    shell.TurnTO(Slot::ClanRegister);
    if (!until(Slot::ClanRegister)) throw std::runtime_error("register not reached");
  }

  ui::Control& tree() { return shell.NowNode()->screen.get("tree"); }
};

// The tree alone, as the page lays it out when it opens.
void BM_TreeLayout(benchmark::State& state) {
  FamilyRecord f = test::grownClan(kPersons, 17);
  for (Person& p : f.NPCData.toChange())
    if (p.is_family) p.apart = false;
  for (auto _ : state) {
    const KinGraph g(f);
    ClanTree t = layoutClanTree(f, g, {});
    benchmark::DoNotOptimize(t.nodes.data());
  }
  state.counters["persons"] = static_cast<double>(f.NPCData.size());
  state.counters["nodes"] = static_cast<double>(layoutClanTree(f, KinGraph(f), {}).nodes.size());
}

// Opening the page: the tree, the canvas of boxes and lines, and its index, all of it.
void BM_RegisterOpen(benchmark::State& state) {
  Game g;
  for (auto _ : state) {
    g.shell.TurnTO(Slot::ClanRegister);
    g.shell.advance(0);
  }
  state.counters["boxes"] = static_cast<double>(g.tree().canvas->boxes.size());
}

// Frames while the view moves: each frame drags the view on by 40 pixels, so new parts of the
// tree come into sight as they do under a dragging hand. `zoom` is the view's scale.
void frames(benchmark::State& state, float zoom) {
  Game g;
  std::string err;
  auto canvas = front::OffscreenCanvas::create(QQ_RES_DIR, &err);
  if (!canvas) throw std::runtime_error(err);
  ui::Canvas& cv = *g.tree().canvas;
  // Over the middle of the youngest generations, where the tree is widest and fullest.
  const ui::Control& t = g.tree();
  cv.view.zoom = zoom;
  cv.view.x = cv.width / 2 - t.w / 2 / zoom;
  cv.view.y = std::max(0.f, cv.height - t.h / zoom);
  canvas->draw(g.shell);
  std::vector<double> ms, cpu;
  std::size_t shown = 0;
  int frame = 0;
  for (auto _ : state) {
    ui::PointerInput drag{ui::PointerInput::Drag, 600, 240, (frame++ / 60) % 2 ? 40.f : -40.f, 0};
    g.shell.pointer(*g.shell.NowNode(), g.tree(), drag);
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = cpuMs();
    canvas->draw(g.shell);
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    cpu.push_back(cpuMs() - c0);
    std::vector<std::uint32_t> boxes, lines;
    cv.query(cv.view.x, cv.view.y, cv.view.x + t.w / cv.view.zoom, cv.view.y + t.h / cv.view.zoom,
             boxes, lines);
    shown = std::max(shown, boxes.size());
  }
  report(state, std::move(ms), std::move(cpu));
  state.counters["boxes_in_view"] = static_cast<double>(shown);
}

void BM_RegisterFrameNames(benchmark::State& s) {
  frames(s, 1.0f);
}
void BM_RegisterFrameHalf(benchmark::State& s) {
  frames(s, 0.5f);
}
void BM_RegisterFrameFarOut(benchmark::State& s) {
  frames(s, 0.08f);
}

BENCHMARK(BM_TreeLayout)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RegisterOpen)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RegisterFrameNames)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RegisterFrameHalf)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RegisterFrameFarOut)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
