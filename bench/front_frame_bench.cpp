// Full redraws of the title and of the year opening at 1280x720 with the software renderer, the
// way the window draws a frame. Warm: the textures are cached (every frame after the first one of
// a screen); cold: every texture is made again (the first frame of a screen). Reports p50/p99 of
// the wall clock and of the CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "frame_timing.h"
#include "front/offscreen.h"
#include "front/renderer.h"
#include "front/window.h"
#include "game/game_data.h"
#include "game/history.h"
#include "game/limits.h"
#include "game/saves.h"
#include "game/shell.h"
#include "support/clan.h"

namespace {

using namespace qq;

using bench::cpuMs;
using bench::report;

// The tests' headless game of a clan just founded, with an offscreen canvas to draw it on; it
// saves nothing unless asked to.
struct Game : test::Clan {
  explicit Game(bool saving = false)
      : Clan(3, test::Begin::Founded, saving ? test::Files::Kept : test::Files::None) {
    std::string err;
    canvas = front::OffscreenCanvas::create(QQ_RES_DIR, &err);
    if (!canvas) throw std::runtime_error(err);
  }

  void show(Slot slot) {
    shell.start();
    if (slot != Slot::Title) shell.PageNext(slot);
    until(slot, 10);
    advance(2);  // the page's own opening steps settle before timing
    if (shell.slot() != slot) throw std::runtime_error("slot not reached");
  }

  std::unique_ptr<front::OffscreenCanvas> canvas;
};

enum class Start { Warm, Cold, Prefetched };

// Cold frames, and cold frames whose pictures were decoded beforehand (as the window has them
// decoded during the fade that leads to a page): the text is made in both.
void redraw(benchmark::State& state, Slot slot, Start start) {
  Game g;
  g.show(slot);
  g.canvas->draw(g.shell);
  std::vector<std::string> pictures;
  for (const ui::Control& c : g.shell.NowNode()->screen.controls) {
    if (!c.picture.empty()) pictures.push_back(c.picture);
  }
  pictures.push_back("sprite/ui/paper.png");
  std::vector<double> ms, cpu;
  for (auto _ : state) {
    if (start != Start::Warm) g.canvas->renderer().forget();
    if (start == Start::Prefetched) {
      state.PauseTiming();
      g.canvas->renderer().prefetch(pictures);
      g.canvas->renderer().awaitPrefetch();
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = cpuMs();
    g.canvas->draw(g.shell);
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    cpu.push_back(cpuMs() - c0);
  }
  report(state, std::move(ms), std::move(cpu));
}

// The heavy pages: the year opening of a clan of 3,000 persons, the hall of fame and the end page,
// timed over a run of frames as the window draws them while their animations play (a frame every
// 1/60 s of the virtual clock) and the pointer moves to another button every frame, so the p99
// includes the frames where something moves.
void heavy(benchmark::State& state, Slot slot, int persons) {
  Game g;
  for (int i = 2; i < persons; ++i) {
    const int id = g.gd.create_npc("王", i % 2 ? Sex::Man : Sex::Woman, true);
    g.gd.NewName(id);
    g.gd.npc(id).face = g.gd.CreateFace(Stage::Youth, Looks::Bad, i % 2 ? Sex::Man : Sex::Woman);
  }
  g.show(slot);
  g.canvas->draw(g.shell);
  std::vector<double> ms, cpu;
  std::size_t frame = 0;
  for (auto _ : state) {
    g.shell.advance(1.0 / 60);
    // The buttons a pointer can reach now, by their centres; one more each frame, then none.
    std::vector<const ui::Control*> reach;
    const MainGame::Layers l = g.shell.layers();
    for (Page* p : {l.lower, l.upper}) {
      if (!p) continue;
      for (const ui::Control& c : p->screen.controls) {
        const front::Hit h = front::hitTest(l, c.x + c.dx + c.w / 2, c.y + c.dy + c.h / 2);
        if (h.control == &c) reach.push_back(&c);
      }
    }
    for (const Overlay* o : l.overlays) {
      for (const ui::Control& c : o->screen.controls) {
        const front::Hit h = front::hitTest(l, c.x + c.dx + c.w / 2, c.y + c.dy + c.h / 2);
        if (h.control == &c) reach.push_back(&c);
      }
    }
    reach.push_back(nullptr);
    const ui::Control* hover = reach[frame++ % reach.size()];
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = cpuMs();
    g.canvas->draw(g.shell, hover);
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    cpu.push_back(cpuMs() - c0);
  }
  report(state, std::move(ms), std::move(cpu));
}

// The longest clan the game allows: 1,821 years (公元前 221 to 1600) with a yearly sample each, and
// 20,000 chronicle lines of every kind naming some of 3,000 persons. Each frame answers one input
// the way the window passes it and then draws: the work a player waits for.
void longestClan(Game& g) {
  for (int i = 2; i < 3000; ++i) {
    const int id = g.gd.create_npc("王", i % 2 ? Sex::Man : Sex::Woman, true);
    g.gd.NewName(id);
  }
  FamilyRecord& f = g.gd.FamilyData;
  const std::array<LineKind, 5> kinds = {LineKind::Keyword, LineKind::Marriage, LineKind::Death,
                                         LineKind::Succession, LineKind::Keyword};
  for (int i = 0; i < 20000; ++i) {
    f.year = kFoundingYear + i * (kFinalYear - kFoundingYear) / 20000;
    const int who = i % 3000;
    g.gd.create_record(g.gd.npc(who).name + "的年度关键词,开垦城外荒地操办族中祭礼",
                       kinds[static_cast<std::size_t>(i) % kinds.size()], {who});
  }
  for (int y = kFoundingYear; y <= kFinalYear; ++y) {
    std::vector<std::int64_t> s(kSampleSize, 0);
    s[SampleYear] = y;
    s[SampleLiving] = 10 + (y * 7919 % 97 + 97) % 97;
    s[SampleMoney] = static_cast<std::int64_t>(y) * 1000 - 50000;
    for (std::size_t r = 0; r < 4; ++r)
      s[SampleRenown0 + r] = (y - kFoundingYear) * static_cast<int>(r + 1);
    s[SampleHonor] = (y - kFoundingYear) * 3;
    s[SampleRank] = (y - kFoundingYear) / 300;
    s[SampleGenerations] = 1 + (y - kFoundingYear) / 30;
    f.yearly.push_back(std::move(s));
  }
}

template <class Input>
void historyPage(benchmark::State& state, Slot slot, Input input) {
  Game g;
  longestClan(g);
  g.show(slot);
  g.canvas->draw(g.shell);
  std::vector<double> ms, cpu;
  int frame = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = cpuMs();
    input(g.shell, frame++);
    g.shell.advance(1.0 / 60);
    g.canvas->draw(g.shell);
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    cpu.push_back(cpuMs() - c0);
  }
  report(state, std::move(ms), std::move(cpu));
}

// Wheel turns down and up, with now and then a character typed and taken back: each of those
// sifts all 20,000 lines again.
void BM_HistoryBookLongestClan(benchmark::State& s) {
  historyPage(s, Slot::HistoryBook, [](MainGame& shell, int frame) {
    switch (frame % 8) {
      case 3:
        return shell.text("王");
      case 7:
        return shell.pageKey("backspace");
      default:
        return shell.wheel(frame % 16 < 8 ? 1 : -1);
    }
  });
}

// Another measure each frame: the chart of 1,821 samples, its bands and its 61 succession marks
// are built again and drawn.
void BM_HistoryChartsLongestClan(benchmark::State& s) {
  historyPage(s, Slot::HistoryCharts, [](MainGame& shell, int frame) {
    Page* page = shell.NowNode();
    ui::Control* b = page ? page->screen.find("chartMeasure", frame % 8) : nullptr;
    if (b) shell.press(*page, *b);
  });
}

// ---------------------------------------------------------------------------------------------
// A click that saves, to the next frame: the player presses on to the next step of the year with
// the game saving, and the next frame is drawn. The clan is a small one or a long one of 3,000
// persons (50 living) and 45,000 chronicle lines, as a game of a thousand years leaves it.

enum class Saving {
  Whole,       // the whole record encoded and written with its flush, on the drawing thread
  Journal,     // the step added to the journal, with its flush, on the drawing thread
  Background,  // the step handed to the saves' thread
};

// The year's pages answer Space with their next button; the worship page, which waits for
// choices, is kept out by never letting the fourth year come.
bool confirmable(MainGame& shell) {
  if (shell.fading() || shell.paused()) return false;
  Page* page = shell.NowNode();
  if (!page) return false;
  for (const char* name : {"next", "gonext", "gonext2"})
    if (const ui::Control* c = page->screen.find(name); c && shell.accepts(*page, *c)) return true;
  return false;
}

void clickToFrame(benchmark::State& state, int persons, int lines, Saving saving) {
  Game g(saving != Saving::Whole);
  FamilyRecord& f = g.gd.FamilyData;
  for (int i = 2; i < persons; ++i) {
    const int id = g.gd.create_npc("王", i % 2 ? Sex::Man : Sex::Woman, true);
    g.gd.NewName(id);
    Person& p = g.gd.npc(id);
    p.face = g.gd.CreateFace(Stage::Youth, Looks::Bad, p.sex);
    p.age = 20 + i % 30;
    p.year = 1 + i / 60;
    p.is_dead = i < persons - 50;
    p.fitness_max = p.fitness = 60;
  }
  for (int i = 0; i < lines; ++i)
    g.gd.create_record(std::to_string(f.year) + "年，王思远" + std::to_string(i) +
                           "考中进士，光耀门楣，家族声望大增",
                       LineKind::Other, {i % persons});
  if (saving == Saving::Whole)
    g.gd.onSave = [&](const GameData& gd) {
      writeFileAtomic(g.dir.path() / kSaveFile, saves::encodeSave(gd.FamilyData));
    };
  if (saving == Saving::Background) g.gd.files().writeInBackground(true);
  // The clan's base is on disk before the first click, as in a game under way.
  g.gd._savedata();
  // The pictures the window keeps, and the glyphs and frames it makes ahead, made as they are by
  // the time a game is under way.
  front::Renderer& renderer = g.canvas->renderer();
  renderer.keep(front::picturesToKeep(g.shell, QQ_RES_DIR));
  renderer.aheadLooks(front::gameLooks(QQ_RES_DIR));
  renderer.awaitPrefetch();
  while (renderer.settle()) {
  }
  g.show(Slot::YearOpening);
  g.canvas->draw(g.shell);

  std::vector<double> ms, cpu, input, inputCpu;
  std::int64_t saved = 0;
  Slot aheadFor = Slot::None;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 2000 && !confirmable(g.shell); ++i) {
      g.gd.time = 0;
      g.shell.advance(1.0 / 60);
    }
    // What the window does while the player reads the page before the next click.
    if (g.shell.slot() != aheadFor) {
      aheadFor = g.shell.slot();
      renderer.ahead(front::householdPortraits(g.gd));
      renderer.aheadText(front::householdNames(g.gd));
    }
    while (renderer.settle()) {
    }
    const std::int64_t before = f.saves;
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = cpuMs();
    g.shell.key(Key::Confirm);
    g.shell.advance(1.0 / 60);
    const auto t1 = std::chrono::steady_clock::now();
    const double c1 = cpuMs();
    g.canvas->draw(g.shell);
    const auto t2 = std::chrono::steady_clock::now();
    const double used = cpuMs() - c0;
    // Only the clicks that saved count: the others are a frame like any other.
    if (f.saves != before) {
      ms.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
      cpu.push_back(used);
      input.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      inputCpu.push_back(c1 - c0);
      ++saved;
    }
  }
  g.gd.files().foldSave();
  state.counters["saving_clicks"] = static_cast<double>(saved);
  // The click's own part, its save included, before the frame is drawn.
  for (auto* v : {&input, &inputCpu}) std::sort(v->begin(), v->end());
  state.counters["input_p50_ms"] = input[input.size() / 2];
  state.counters["input_p99_ms"] = input[(input.size() - 1) * 99 / 100];
  state.counters["input_cpu_p99_ms"] = inputCpu[(inputCpu.size() - 1) * 99 / 100];
  report(state, std::move(ms), std::move(cpu));
}

void BM_ClickToFrameSmallClanWhole(benchmark::State& s) {
  clickToFrame(s, 30, 300, Saving::Whole);
}
void BM_ClickToFrameSmallClanJournal(benchmark::State& s) {
  clickToFrame(s, 30, 300, Saving::Journal);
}
void BM_ClickToFrameSmallClanBackground(benchmark::State& s) {
  clickToFrame(s, 30, 300, Saving::Background);
}
void BM_ClickToFrameLongClanWhole(benchmark::State& s) {
  clickToFrame(s, 3'000, 45'000, Saving::Whole);
}
void BM_ClickToFrameLongClanJournal(benchmark::State& s) {
  clickToFrame(s, 3'000, 45'000, Saving::Journal);
}
void BM_ClickToFrameLongClanBackground(benchmark::State& s) {
  clickToFrame(s, 3'000, 45'000, Saving::Background);
}

void BM_YearOpeningBigClan(benchmark::State& s) {
  heavy(s, Slot::YearOpening, 3000);
}
void BM_HallOfFame(benchmark::State& s) {
  heavy(s, Slot::HallOfFame, 2);
}
void BM_EndPage(benchmark::State& s) {
  heavy(s, Slot::GameEnd, 2);
}

void BM_TitleWarm(benchmark::State& s) {
  redraw(s, Slot::Title, Start::Warm);
}
void BM_TitleCold(benchmark::State& s) {
  redraw(s, Slot::Title, Start::Cold);
}
void BM_TitleColdPrefetched(benchmark::State& s) {
  redraw(s, Slot::Title, Start::Prefetched);
}
void BM_YearOpeningColdPrefetched(benchmark::State& s) {
  redraw(s, Slot::YearOpening, Start::Prefetched);
}
void BM_YearOpeningWarm(benchmark::State& s) {
  redraw(s, Slot::YearOpening, Start::Warm);
}
void BM_YearOpeningCold(benchmark::State& s) {
  redraw(s, Slot::YearOpening, Start::Cold);
}

BENCHMARK(BM_TitleWarm)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_TitleCold)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_TitleColdPrefetched)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_YearOpeningWarm)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_YearOpeningCold)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_YearOpeningColdPrefetched)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ClickToFrameSmallClanWhole)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_ClickToFrameSmallClanJournal)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_ClickToFrameSmallClanBackground)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_ClickToFrameLongClanWhole)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_ClickToFrameLongClanJournal)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_ClickToFrameLongClanBackground)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_YearOpeningBigClan)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HallOfFame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EndPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HistoryBookLongestClan)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HistoryChartsLongestClan)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
