// qianqiu-sim: the game without a window. `run` plays whole games with a bot and prints one JSON
// line per game; `script` drives one game command by command; `replay` plays a saved clan again
// from its founding and prints its chronicle; `inspect` tells what a data folder holds.
#include <fmt/format.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/sim_bot.h"
#include "app/sim_inspect.h"
#include "app/sim_parallel.h"
#include "app/sim_replay.h"
#include "app/sim_script.h"
#include "app/sim_session.h"
#include "core/atomic_file.h"
#include "core/temp_dir.h"
#include "game/invariants.h"
#include "game/saves.h"

namespace {

using namespace qq;
using namespace qq::sim;

const char* kUsage =
    "usage: qianqiu-sim run --seed N --games K [--policy passive|active|careful] [--no-rising]\n"
    "                       [--until-year Y] [--data-dir D [--shared-dir]] [--no-save] [--check]\n"
    "                       [--jobs N] [--res DIR]\n"
    "       qianqiu-sim script FILE [--seed N] [--data-dir D] [--res DIR]\n"
    "       qianqiu-sim replay SAVE [--res DIR]\n"
    "       qianqiu-sim inspect DATA_DIR\n";

struct Args {
  std::string mode, file, res, dataDir, policy = "passive";
  std::uint64_t seed = 1;
  int games = 1;
  int jobs = 1;
  std::optional<int> untilYear;  // stop each game as that year opens, its save left in progress
  bool noSave = false, check = false, rising = true;
  // Every game in the data folder itself, one after the other, as one player's games are: a game
  // saved there is continued first, and the hall of fame is shared (kill and fault runs).
  bool sharedDir = false;
};

std::optional<Args> parse(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  Args a;
  a.mode = argv[1];
  if (a.mode != "run" && a.mode != "script" && a.mode != "replay" && a.mode != "inspect")
    return std::nullopt;
  int i = 2;
  if (a.mode != "run") {
    if (argc < 3) return std::nullopt;
    a.file = argv[i++];
  }
  for (; i < argc; ++i) {
    const std::string opt = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    try {
      if (opt == "--seed" && (v = value())) {
        a.seed = std::stoull(*v);
      } else if (opt == "--games" && (v = value())) {
        a.games = std::stoi(*v);
      } else if (opt == "--jobs" && (v = value())) {
        a.jobs = std::stoi(*v);
      } else if (opt == "--policy" && (v = value())) {
        a.policy = *v;
      } else if (opt == "--data-dir" && (v = value())) {
        a.dataDir = *v;
      } else if (opt == "--res" && (v = value())) {
        a.res = *v;
      } else if (opt == "--shared-dir") {
        a.sharedDir = true;
      } else if (opt == "--no-save") {
        a.noSave = true;
      } else if (opt == "--check") {
        a.check = true;
      } else if (opt == "--no-rising") {
        a.rising = false;
      } else if (opt == "--until-year" && (v = value())) {
        a.untilYear = std::stoi(*v);
      } else {
        return std::nullopt;
      }
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  if (a.games < 1 || a.jobs < 1 ||
      (a.policy != "passive" && a.policy != "active" && a.policy != "careful"))
    return std::nullopt;
  // Games in one folder follow each other: they cannot be played side by side.
  if (a.sharedDir && (a.jobs > 1 || a.noSave || a.dataDir.empty())) return std::nullopt;
  return a;
}

nlohmann::ordered_json line(const GameResult& r) {
  nlohmann::ordered_json j = {{"seed", r.seed},
                              {"end", static_cast<int>(r.end)},
                              {"last", r.last},
                              {"year", r.year},
                              {"generations", r.generations},
                              {"persons", r.persons},
                              {"max_members", r.max_members},
                              {"faming", r.faming},
                              {"spnpc", r.spnpc},
                              {"royal_years", r.royal_years},
                              {"renown", r.renown},
                              {"rank", r.rank},
                              {"identity", r.identity},
                              {"wall_ms", static_cast<std::int64_t>(r.wall_ms + 0.5)}};
  // Only a game that told the player something carries them (save faults, damaged files).
  if (!r.messages.empty()) j["messages"] = r.messages;
  return j;
}

// The folder the games keep their files in: the one named (made when it does not exist yet), or a
// fresh temporary one that goes with `temp`.
std::filesystem::path dataDirFor(const Args& a, std::optional<TempDir>& temp) {
  if (a.dataDir.empty()) return temp.emplace("qq-sim-").path();
  std::filesystem::create_directories(a.dataDir);
  return a.dataDir;
}

// The last game of the process, when nothing of it is on disk: the process ends right after it,
// and taking its record apart person by person and line by line would cost as much as a few
// hundred years of play, where the system takes the memory back at once. It stays reachable from
// here, so a leak checker does not count it as lost.
Session* leftToTheEnd = nullptr;

int run(const Args& a) {
  Assets assets(resourceDir(a.res));
  std::optional<TempDir> temp;
  const std::filesystem::path dir = a.noSave ? std::filesystem::path() : dataDirFor(a, temp);
  GameOptions opt;
  opt.style = a.policy == "active"    ? Style::Active
              : a.policy == "careful" ? Style::Careful
                                      : Style::Passive;
  opt.rising = a.rising;
  opt.check = a.check;
  if (a.untilYear)
    opt.watch = [y = *a.untilYear](MainGame& shell, Slot slot) {
      return !(slot == Slot::YearOpening && shell.gd().FamilyData.year >= y);
    };
  // Each game keeps its files in a folder of its own: one game's hall of fame or unfinished save
  // never reaches the next, so a game plays the same with saves on or off and in any worker.
  auto play = [&](int k) {
    const std::uint64_t seed = a.seed + static_cast<std::uint64_t>(k);
    std::filesystem::path own;
    if (a.sharedDir) {
      own = dir;
    } else if (!dir.empty()) {
      own = dir / fmt::format("game-{}", seed);
      std::filesystem::remove_all(own);
      std::filesystem::create_directories(own);
    }
    GameResult r;
    {
      auto s = std::make_unique<Session>(assets, seed, own);
      s->gd.files().saveGuard().lock();
      r = playGame(*s, seed, opt);
      if (k + 1 == a.games && own.empty()) leftToTheEnd = s.release();
    }
    if (temp && !own.empty() && !a.sharedDir) std::filesystem::remove_all(own);
    nlohmann::ordered_json j = line(r);
    if (!r.ok()) j["problem"] = r.problem;
    return j.dump();
  };
  std::map<int, int> ends;
  long years = 0;
  double wall = 0;
  bool failed = false;
  auto take = [&](int k, const std::string& text) {
    std::cout << text << '\n';
    const auto j = nlohmann::json::parse(text);
    if (j.contains("problem")) {
      std::cerr << "game with seed " << a.seed + static_cast<std::uint64_t>(k) << ": "
                << j["problem"].get<std::string>() << '\n';
      failed = true;
      return false;
    }
    ++ends[j["end"].get<int>()];
    years += j["last"].get<int>();
    wall += j["wall_ms"].get<double>();
    return true;
  };
  std::string err;
  if (!runInOrder(a.games, a.jobs, play, take, &err)) {
    std::cerr << "qianqiu-sim: " << err << '\n';
    return 1;
  }
  if (failed) return 1;
  nlohmann::ordered_json endCounts = nlohmann::ordered_json::object();
  for (const auto& [code, n] : ends) endCounts[std::to_string(code)] = n;
  std::cout << nlohmann::ordered_json{{"summary", true},
                                      {"games", a.games},
                                      {"ends", endCounts},
                                      {"years", years},
                                      {"wall_ms", static_cast<std::int64_t>(wall + 0.5)},
                                      {"years_per_s", wall > 0 ? years / (wall / 1000) : 0.0}}
                   .dump()
            << '\n';
  return 0;
}

int script(const Args& a) {
  std::ifstream in(a.file);
  if (!in) {
    std::cerr << a.file << ": cannot be opened\n";
    return 2;
  }
  const auto res = resourceDir(a.res);
  Assets assets(res);
  std::optional<TempDir> temp;
  Session s(assets, a.seed, dataDirFor(a, temp));
  // The game begins where a player's does: on the agreement screen.
  s.shell.boot();
  s.gd.files().saveGuard().lock();
  s.shell.advance(0);
  return runScript(in, s, res, std::cout, std::cerr);
}

// Prints the replayed chronicle line by line on stdout; whether it is the save's own goes to
// stderr and the exit code.
int replay(const Args& a) {
  const auto bytes = readWholeFile(a.file);
  FamilyRecord saved;
  // The steps saved since the base was written are in the journal beside it.
  const auto journal = readWholeFile(a.file + kJournalSuffix).value_or("");
  if (!bytes || !saves::decodeSaveFiles(*bytes, journal, saved)) {
    std::cerr << a.file << ": not a readable game save\n";
    return 2;
  }
  Assets assets(resourceDir(a.res));
  const ReplayOutcome r = replayClan(assets, saved);
  if (!r.ok()) {
    std::cerr << "replay stopped: " << r.problem << '\n';
    return 1;
  }
  for (const std::string_view line : r.record.record) std::cout << line << '\n';
  if (const std::string key = firstDifference(r.record, saved); !key.empty()) {
    std::cerr << "the replay differs from the save in \"" << key << "\"\n";
    return 1;
  }
  std::cerr << "the replay matches the save: " << r.record.record.size() << " chronicle lines, "
            << r.record.last << " years\n";
  return 0;
}

// A game lives in the C heap, and a long one spreads over some 30 MB of it: its persons, its
// screens, its chronicle. Taken from the system page by page as it grows, that is about 6,000 page
// faults a game, a fifth of the process's time spent in the kernel, and every walk over the
// persons misses the processor's page tables. So the heap is taken in one piece before the first
// game and backed by huge pages where the system offers them (where it offers them only on
// request, as here, this is the request); a freed top is kept, so the next game of the process
// plays in the pages the last one had, and the large blocks (the chronicle's and the inputs' lists
// as they grow) come from the heap too instead of mappings of their own.
void keepGamesInHugePages() {
#if defined(__GLIBC__)
  constexpr std::uintptr_t kHugePage = 2u << 20;
  constexpr int kRoom = 64 << 20;
  mallopt(M_MMAP_THRESHOLD, kRoom / 2);
  mallopt(M_TRIM_THRESHOLD, 4 * kRoom);
  mallopt(M_TOP_PAD, kRoom);
  const auto begin = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // More than the top of the heap holds at the start: the heap grows by it and the room above. A
  // block the compiler saw freed unused would not be allocated at all.
  void* volatile grow = std::malloc(kHugePage);
  std::free(grow);
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t from = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t to = end & ~(kHugePage - 1);
  // Without huge pages the games play as before, so a refusal is no error.
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  keepGamesInHugePages();
  const auto args = parse(argc, argv);
  if (!args) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    if (args->mode == "replay") return replay(*args);
    if (args->mode == "inspect") {
      std::cout << inspectFolder(args->file).dump() << '\n';
      return 0;
    }
    return args->mode == "run" ? run(*args) : script(*args);
  } catch (const std::exception& e) {
    std::cerr << "qianqiu-sim: " << e.what() << '\n';
    return 1;
  }
}
