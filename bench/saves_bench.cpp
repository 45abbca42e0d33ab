// The game in progress is saved after every state-changing step, so a long game's save must stay
// cheap. A clan of 20,000 persons with 20,000 chronicle lines is far beyond a normal game.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "game/game_data.h"
#include "game/limits.h"
#include "game/record_json.h"
#include "game/saves.h"
#include "support/clan.h"

namespace qq {
namespace {

constexpr int kPersons = 20'000;
constexpr int kLines = 20'000;

// The tests' clan over a directory of its own, without event tables, grown to its size by hand.
struct Bench : test::Clan {
  Bench() : Clan(42, test::Begin::Empty, test::Files::Kept, Tables{}) {
    FamilyRecord& f = gd.FamilyData;
    f.name = "欧阳";
    f.savename = "欧阳氏";
    for (int g = 1; g <= 60; ++g) f.zi.push_back(gd.NPCNameData.randMid(rng));
    for (int i = 0; i < kPersons; ++i) {
      const bool born = i > 1 && i % 3 != 0;
      const int id = gd.create_npc(born || i == 0 ? f.name : gd.FamilyNames.randFamily(rng),
                                   i % 2 ? Sex::Woman : Sex::Man, born || i < 2);
      Person& p = gd.npc(id);
      p.year = 1 + i / 400;
      p.father = born ? rng.random(0, i) : kNobody;
      p.mother = born ? rng.random(0, i) : kNobody;
      p.lover = i > 0 ? rng.random(0, i) : kNobody;
      p.age = rng.random(0, 90);
      p.look = rng.random(0, 101);
      p.is_dead = i < kPersons - 300;
      p.state = p.is_dead ? "寿终正寝" : "";
      p.talent = {rng.random(0, 14), i % 5 ? "无" : "过目不忘"};
      p.fitness_max = rng.random(20, 101);
      p.fitness = rng.random(0, p.fitness_max + 1);
      p.face = gd.CreateFace(Stage::Youth, Looks::Good, p.sex);
      gd.setName(id, gd.randName2(p.sex));
    }
    for (int g = 1; g <= 60; ++g) f.treeData.set(std::to_string(g), g * 300);
    for (int i = 0; i < kLines; ++i) {
      f.year = kFoundingYear + i / 12;
      gd.create_record("欧阳思远" + std::to_string(i) + "考中进士，光耀门楣", LineKind::Other, {});
    }
    // The 20,001st person: a son of a generation-30 father, named again and again below.
    newborn = gd.create_npc(f.name, Sex::Man, true);
    gd.npc(newborn).father = 30 * 300;
    gd.npc(newborn).year = gd.npc(30 * 300).year + 1;
    gd._savedata();
  }
  int newborn = 0;
};

Bench& bench() {
  static Bench b;
  return b;
}

void BM_SaveEncode(benchmark::State& state) {
  const FamilyRecord& f = bench().gd.FamilyData;
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out = saves::encodeSave(f);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveEncode)->Unit(benchmark::kMillisecond);

// The whole record written as every save once did: encode, write beside, fsync, rename.
void BM_SaveWriteWithFsync(benchmark::State& state) {
  const Bench& b = bench();
  for (auto _ : state)
    writeFileAtomic(b.dir.path() / kSaveFile, saves::encodeSave(b.gd.FamilyData));
}
BENCHMARK(BM_SaveWriteWithFsync)->Unit(benchmark::kMillisecond)->UseRealTime();

// A clan as a game leaves it: a young one (30 persons, 300 chronicle lines) or one of a thousand
// years (3,000 persons, 45,000 lines), each with its living members, and a year's step of it: every
// living member a year older, two chronicle lines, the money moved.
struct Clan {
  Random rng{5};
  Tables tables;
  test::RecordingNotifier notes;
  TempDir dir{"qq-bench-step-"};
  GameData gd{rng, tables, dir.path(), notes};
  std::vector<int> living;

  Clan(int persons, int lines, int alive) {
    FamilyRecord& f = gd.FamilyData;
    f.name = "王";
    f.savename = "王氏";
    for (int i = 0; i < persons; ++i) {
      const int id = gd.create_npc(i % 3 ? f.name : gd.FamilyNames.randFamily(rng),
                                   i % 2 ? Sex::Woman : Sex::Man, i % 3 != 0);
      Person& p = gd.npc(id);
      p.year = 1 + i / 60;
      p.father = i > 2 ? rng.random(0, i) : kNobody;
      p.age = rng.random(0, 90);
      p.is_dead = i < persons - alive;
      p.state = p.is_dead ? "寿终正寝" : "";
      p.face = gd.CreateFace(Stage::Youth, Looks::Good, p.sex);
      gd.setName(id, gd.randName2(p.sex));
      if (!p.is_dead) living.push_back(id);
    }
    for (int i = 0; i < lines; ++i)
      gd.create_record(std::to_string(kFoundingYear + i / 45) + "年，王思远" + std::to_string(i) +
                           "考中进士，光耀门楣，家族声望大增",
                       LineKind::Other, {i % persons});
    gd._savedata();
  }

  void step() {
    for (int id : living) gd.npc(id).age += 1;
    gd.FamilyData.money += 1;
    for (int k = 0; k < 2; ++k)
      gd.create_record("1000年，王思远娶妻生子", LineKind::Other, {living.front()});
  }
};

Clan& youngClan() {
  static Clan c(30, 300, 12);
  return c;
}
Clan& longClan() {
  static Clan c(3'000, 45'000, 50);
  return c;
}

// The step's save as it was: the whole record encoded and written with its flush.
void wholeStep(benchmark::State& state, Clan& c) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    c.step();
    const std::string out = saves::encodeSave(c.gd.FamilyData);
    bytes += out.size();
    writeFileAtomic(c.dir.path() / "whole.dat", out);
  }
  state.counters["bytes_per_step"] = static_cast<double>(bytes) / state.iterations();
}

// The step's save now: what changed, appended to the journal with its flush (the base written
// again whenever the journal would outgrow it, as in play).
void journalStep(benchmark::State& state, Clan& c) {
  const std::uint64_t before = c.gd.files().saveGuard().bytesWritten();
  for (auto _ : state) {
    c.step();
    c.gd._savedata();
  }
  state.counters["bytes_per_step"] =
      static_cast<double>(c.gd.files().saveGuard().bytesWritten() - before) / state.iterations();
}

void BM_StepSaveWholeYoungClan(benchmark::State& s) {
  wholeStep(s, youngClan());
}
void BM_StepSaveJournalYoungClan(benchmark::State& s) {
  journalStep(s, youngClan());
}
void BM_StepSaveWholeLongClan(benchmark::State& s) {
  wholeStep(s, longClan());
}
void BM_StepSaveJournalLongClan(benchmark::State& s) {
  journalStep(s, longClan());
}
BENCHMARK(BM_StepSaveWholeYoungClan)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StepSaveJournalYoungClan)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StepSaveWholeLongClan)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StepSaveJournalLongClan)->Unit(benchmark::kMillisecond)->UseRealTime();

// The part of a step's save that the drawing thread does: telling the step from the record as the
// files hold it. The write and its flush are the saves' thread's. On a long clan of its own, grown
// by the same steps in every run, so that old and new builds are measured on the same clan.
void BM_StepDiffLongClan(benchmark::State& state) {
  static Clan c(3'000, 45'000, 50);
  FamilyRecord disk = c.gd.FamilyData;
  std::size_t bytes = 0;
  for (auto _ : state) {
    c.step();
    bytes += saves::journalStep(disk, c.gd.FamilyData).size();
  }
  state.counters["step_bytes"] = static_cast<double>(bytes) / state.iterations();
}
BENCHMARK(BM_StepDiffLongClan)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Continuing a long clan whose journal is as large as its base, the most a start reads.
void BM_LoadBaseAndFullJournalLongClan(benchmark::State& state) {
  Clan& c = longClan();
  while (c.gd.files().saveGuard().journalBytes() + 4096 <
         std::filesystem::file_size(c.dir.path() / kSaveFile)) {
    c.step();
    c.gd._savedata();
  }
  const std::string base = *readWholeFile(c.dir.path() / kSaveFile);
  const std::string journal = *readWholeFile(c.dir.path() / kJournalFile);
  for (auto _ : state) {
    FamilyRecord f;
    if (!saves::decodeSaveFiles(base, journal, f)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(f);
  }
  state.counters["journal_bytes"] = static_cast<double>(journal.size());
}
BENCHMARK(BM_LoadBaseAndFullJournalLongClan)->Unit(benchmark::kMillisecond);

void BM_LoadDecode(benchmark::State& state) {
  const std::string bytes = *readWholeFile(bench().dir.path() / kSaveFile);
  for (auto _ : state) {
    FamilyRecord f;
    if (!saves::decodeSave(bytes, f)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_LoadDecode)->Unit(benchmark::kMillisecond);

// What continuing a game pays: read the file, decode, rebuild the used-name index.
void BM_LoadReadDecode(benchmark::State& state) {
  Bench& b = bench();
  test::RecordingNotifier notes;
  GameData gd(b.rng, b.tables, b.dir.path(), notes);
  for (auto _ : state) {
    // The game loads onto the start values, not onto a clan of 20,000 to be freed first.
    state.PauseTiming();
    gd.FamilyData = FamilyRecord::startValues();
    state.ResumeTiming();
    gd._loaddata();
    benchmark::DoNotOptimize(gd.FamilyData);
  }
  if (gd.FamilyData.NPCData.size() != b.gd.FamilyData.NPCData.size())
    state.SkipWithError("load failed");
}
BENCHMARK(BM_LoadReadDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NewNameFor20001stPerson(benchmark::State& state) {
  Bench& b = bench();
  for (auto _ : state) {
    b.gd.NewName(b.newborn);
    benchmark::DoNotOptimize(b.gd.npc(b.newborn).name);
  }
}
BENCHMARK(BM_NewNameFor20001stPerson)->Unit(benchmark::kMicrosecond);

// The yardstick: the same record as plain (unordered) nlohmann JSON text.
const nlohmann::json& plainJson() {
  static const nlohmann::json j = nlohmann::json::parse(toJson(bench().gd.FamilyData).dump());
  return j;
}

void BM_NlohmannDump(benchmark::State& state) {
  const nlohmann::json& j = plainJson();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out = j.dump();
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_NlohmannDump)->Unit(benchmark::kMillisecond);

void BM_NlohmannParse(benchmark::State& state) {
  const std::string text = plainJson().dump();
  for (auto _ : state) {
    nlohmann::json j = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(j);
  }
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qq
