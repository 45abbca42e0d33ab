// Whole games through the driver: twelve years of the chain in-process, and the qianqiu-sim
// binary's run and script modes.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/sim_bot.h"
#include "app/sim_session.h"
#include "core/temp_dir.h"

namespace qq::test {
namespace {

struct Visit {
  Slot slot;
  int year, last, weather;
};

TEST(Chain, TwelveYearsRunWithWorshipEveryFourth) {
  static sim::Assets assets(QQ_RES_DIR);
  sim::Session s(assets, 11, {});
  std::vector<Visit> visits;
  sim::GameOptions opt;
  opt.check = true;
  opt.watch = [&](MainGame& shell, Slot slot) {
    const FamilyRecord& f = shell.gd().FamilyData;
    visits.push_back({slot, f.year, f.last, f.weather});
    return f.year < -209;
  };
  const sim::GameResult r = sim::playGame(s, 11, opt);
  ASSERT_TRUE(r.ok()) << r.problem;
  ASSERT_EQ(r.end, EndCode::Playing) << "the clan did not live twelve years with seed 11";

  std::vector<int> openings;  // the year of every first visit of the year opening
  int firstWorship = -1;
  for (std::size_t i = 0; i < visits.size(); ++i) {
    const Visit& v = visits[i];
    EXPECT_EQ(v.last, v.year + 221) << "no rebellion this early: every year was advanced";
    EXPECT_GE(v.weather, 1);
    EXPECT_LE(v.weather, 9);
    if (v.year == -221) {
      EXPECT_EQ(v.weather, 9) << "the first year is calm";
    }
    if (v.slot == Slot::YearOpening && (openings.empty() || openings.back() != v.year))
      openings.push_back(v.year);
    if (v.slot == Slot::Worship && firstWorship < 0) firstWorship = static_cast<int>(i);
  }
  ASSERT_GE(openings.size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(openings[i], -221 + static_cast<int>(i));

  ASSERT_GE(firstWorship, 1);
  EXPECT_EQ(visits[static_cast<std::size_t>(firstWorship)].year, -218)
      << "the end of -218 opens the worship";
  EXPECT_EQ(visits[static_cast<std::size_t>(firstWorship) - 1].slot, Slot::YearAdvance);
  ASSERT_LT(static_cast<std::size_t>(firstWorship) + 1, visits.size());
  EXPECT_EQ(visits[static_cast<std::size_t>(firstWorship) + 1].slot, Slot::YearOpening);
  EXPECT_EQ(visits[static_cast<std::size_t>(firstWorship) + 1].year, -217)
      << "the offering advances the year";
  int worships = 0;
  for (const Visit& v : visits) worships += v.slot == Slot::Worship;
  EXPECT_EQ(worships, 3) << "-218, -214, -210";
}

TEST(Chain, TheDriverClosesEveryOpenMessageBoxAndPlaysOn) {
  static sim::Assets assets(QQ_RES_DIR);
  sim::Session s(assets, 11, {});
  sim::GameOptions opt;
  opt.hangSeconds = 600;
  bool opened = false;
  opt.watch = [&](MainGame& shell, Slot slot) {
    if (slot == Slot::YearlyKeywords && !opened) {
      opened = true;
      for (const char* text : {"一", "二", "三"}) shell.msg(text);
    }
    return shell.gd().FamilyData.year < -219;
  };
  const sim::GameResult r = sim::playGame(s, 11, opt);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(r.ok()) << r.problem;
  EXPECT_EQ(r.year, -219) << "played on past the year the boxes opened in";
  EXPECT_FALSE(s.shell.paused());
  for (const Overlay* o : s.shell.layers().overlays)
    EXPECT_EQ(o->screen.find("msgBT"), nullptr) << "a box is still open";
}

// With the checker on, a record broken during play ends the game with the broken rule named: a tie
// the index was not told of at the page it was made on, a chronicle line changed in place (which no
// step looks at again) by the whole check on the game's last page.
TEST(Chain, TheCheckerFindsARecordBrokenDuringPlay) {
  static sim::Assets assets(QQ_RES_DIR);
  struct Case {
    const char* word;
    std::function<void(FamilyRecord&)> breakIt;
  };
  const Case cases[] = {
      {"partners of 0",
       [](FamilyRecord& f) {
         for (Person& p : f.NPCData.toChange())
           if (&p != &f.NPCData[0] && p.lover == kNobody) {
             p.lover = 0;
             return;
           }
       }},
      {"chronicle line 0",
       [](FamilyRecord& f) { f.record.rewrite([](auto& lines) { lines[0] = "某年，无事"; }); }},
  };
  for (const Case& c : cases) {
    sim::Session s(assets, 11, {});
    sim::GameOptions opt;
    opt.check = true;
    bool broken = false;
    opt.watch = [&](MainGame& shell, Slot slot) {
      FamilyRecord& f = shell.gd().FamilyData;
      if (!broken && slot == Slot::YearOpening && f.year == -216) {
        c.breakIt(f);
        broken = true;
      }
      return f.year < -212;
    };
    const sim::GameResult r = sim::playGame(s, 11, opt);
    ASSERT_TRUE(broken);
    EXPECT_NE(r.problem.find(c.word), std::string::npos) << c.word << ": " << r.problem;
  }
}

// Runs the simulator; the exit status and everything it wrote.
std::pair<int, std::string> sim(const std::string& args) {
  const std::string cmd = std::string(QQ_SIM_BIN) + " " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return {-1, ""};
  std::string out;
  std::array<char, 4096> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  const int status = ::pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The lines that lead from where the game begins to the title page.
std::string toTitle() {
  return "press yes\nwait 2.5\npress GameStartBT\npress GameStartBT\nuntil 2 30\n";
}

class Script : public ::testing::Test {
 protected:
  // Runs the script from the title page; line numbers in errors are the script's own.
  std::pair<int, std::string> run(const std::string& text) {
    const std::string prelude = toTitle();
    const auto file = dir.path() / "s.txt";
    std::ofstream(file) << prelude << text;
    auto [code, out] = sim("script " + file.string());
    const int shift = static_cast<int>(std::count(prelude.begin(), prelude.end(), '\n'));
    // Renumber "line N:" so the cases read against the script as written.
    if (auto at = out.find("line "); at != std::string::npos) {
      const auto colon = out.find(':', at);
      const int n = std::stoi(out.substr(at + 5, colon - at - 5)) - shift;
      out.replace(at, colon - at, "line " + std::to_string(n));
    }
    return {code, out};
  }
  TempDir dir{"qq-shell-"};
};

TEST_F(Script, DumpsTheScreenAndEditsTheRecord) {
  const auto [code, out] = run("# on the title\n\ndump\nset /money 5000\nrecord\n");
  ASSERT_EQ(code, 0) << out;
  const auto l = lines(out);
  ASSERT_EQ(l.size(), 2u) << out;
  const auto dump = nlohmann::json::parse(l[0]);
  EXPECT_EQ(dump["slot"], 2);
  EXPECT_EQ(dump["paused"], false);
  EXPECT_TRUE(dump["overlays"].is_array());
  ASSERT_FALSE(dump["controls"].empty());
  for (const char* key :
       {"name", "kind", "text", "visible", "disabled", "pressed", "color", "picture"})
    EXPECT_TRUE(dump["controls"][0].contains(key)) << key;
  EXPECT_EQ(nlohmann::json::parse(l[1])["money"], 5000);
}

TEST_F(Script, ErrorsExitNonZeroNamingTheLine) {
  struct Case {
    const char* script;
    const char* says;
  };
  const Case cases[] = {
      {"dump\nfly away\n", "line 2: unknown command"},
      {"dump\n\npress no_such_button\n", "line 3: no control"},
      {"set /money \"many\"\n", "line 1: set /money"},
      {"set /no_such_key 1\n", "line 1: set /no_such_key"},
      {"talk\n", "line 1: no talk is open"},
      {"until 77 5\n", "line 1: slot 77"},
      {"press\n", "line 1: press needs a control name"},
  };
  for (const Case& c : cases) {
    const auto [code, out] = run(c.script);
    EXPECT_NE(code, 0) << c.script;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.script << " -> " << out;
  }
}

TEST(Run, PlaysWholeGamesAndSummarises) {
  const auto [code, out] = sim("run --seed 5 --games 2 --no-save --check");
  ASSERT_EQ(code, 0) << out;
  const auto l = lines(out);
  ASSERT_EQ(l.size(), 3u) << out;
  for (int k = 0; k < 2; ++k) {
    const auto g = nlohmann::json::parse(l[static_cast<std::size_t>(k)]);
    EXPECT_EQ(g["seed"], 5 + k);
    for (const char* key :
         {"end", "last", "year", "generations", "persons", "max_members", "faming", "spnpc",
          "royal_years", "renown", "rank", "identity", "wall_ms"})
      EXPECT_TRUE(g.contains(key)) << key;
    EXPECT_EQ(g["year"].get<int>() - g["last"].get<int>(), -221) << l[static_cast<std::size_t>(k)];
    EXPECT_GE(g["persons"].get<int>(), 2);
  }
  const auto sum = nlohmann::json::parse(l[2]);
  EXPECT_EQ(sum["summary"], true);
  EXPECT_EQ(sum["games"], 2);
}

// Workers and saves change neither the games nor the order they are printed in; the timings
// are the only difference.
TEST(Run, JobsAndSavesPrintWhatOneProcessWithoutSavesPrints) {
  auto games = [](const std::string& args) {
    auto [code, out] = sim(args);
    EXPECT_EQ(code, 0) << args << "\n" << out;
    std::vector<nlohmann::json> js;
    for (const std::string& l : lines(out)) {
      auto j = nlohmann::json::parse(l);
      j.erase("wall_ms");
      j.erase("years_per_s");
      js.push_back(j);
    }
    return js;
  };
  TempDir data("qq-jobs-");
  const auto alone = games("run --seed 20 --games 3 --no-save");
  ASSERT_EQ(alone.size(), 4u);
  // With saves on every step is flushed to disk: short clans keep the sanitizer build quick.
  for (std::size_t i = 0; i < 3; ++i)
    ASSERT_LE(alone[i]["last"].get<int>(), 300) << "pick seeds of shorter games";
  EXPECT_EQ(games("run --seed 20 --games 3 --no-save --jobs 3"), alone);
  EXPECT_EQ(games("run --seed 20 --games 3 --jobs 4 --data-dir " + data.path().string()), alone);
}

// The years a clan lasts after rising are set against the same seed played declining every
// rising; that holds only when both games are move for move the same until the first rising.
TEST(Run, DecliningTheRisingPlaysTheSameGameUntilTheRising) {
  static sim::Assets assets(QQ_RES_DIR);
  struct Step {
    Slot slot;
    int year;
    std::int64_t money, honor;
    std::size_t persons;
    bool operator==(const Step&) const = default;
  };
  auto play = [&](std::uint64_t seed, bool rising, std::vector<Step>& steps) {
    sim::Session s(assets, seed, {});
    sim::GameOptions opt;
    opt.style = sim::Style::Active;  // the style that rises most often
    opt.rising = rising;
    opt.watch = [&](MainGame& shell, Slot slot) {
      const FamilyRecord& f = shell.gd().FamilyData;
      steps.push_back({slot, f.year, f.money, f.honor, f.NPCData.size()});
      return true;
    };
    return sim::playGame(s, seed, opt);
  };
  int compared = 0;
  for (std::uint64_t seed = 1; seed <= 12 && compared < 2; ++seed) {
    std::vector<Step> rose, declined;
    const sim::GameResult r = play(seed, true, rose);
    ASSERT_TRUE(r.ok()) << r.problem;
    if (r.identity != "王族" && r.end != EndCode::RebellionFailed) continue;
    const sim::GameResult d = play(seed, false, declined);
    ASSERT_TRUE(d.ok()) << d.problem;
    EXPECT_NE(d.identity, "王族") << seed;
    EXPECT_NE(d.end, EndCode::RebellionFailed) << seed;
    // The rising game's steps up to the worship visit of its rising.
    const int risenAt = r.last - r.royal_years;
    std::size_t k = 0;
    while (k < rose.size() && rose[k].year - (-221) < risenAt) ++k;
    ASSERT_GT(k, 0u);
    ASSERT_GE(declined.size(), k) << seed;
    for (std::size_t i = 0; i < k; ++i) ASSERT_EQ(rose[i], declined[i]) << seed << " step " << i;
    ++compared;
  }
  EXPECT_EQ(compared, 2) << "too few of the first seeds rose to compare";
}

// The same seed plays the same game whatever the process played before it and whichever process
// plays it: seeds 1..N played in one run, in the simulator's own process, are held against the
// same seeds played as two runs, the later half first and in worker processes. The game lines are
// compared by a digest with the timings left out; a game that differs is named. The
// policies that keep a clan alive longer play fewer games, and the sanitizer build, many times
// slower, fewer still (no careful ones).
struct Determinism {
  const char* policy;
  int games;
};

class SameSeed : public ::testing::TestWithParam<Determinism> {};

TEST_P(SameSeed, PlaysTheSameGameWhateverPlayedBeforeAndInWhicheverProcess) {
  const auto [policy, games] = GetParam();
  auto play = [policy](int seed, int count, int jobs) {
    auto [code, out] = sim(fmt::format("run --seed {} --games {} --no-save --policy {} --jobs {}",
                                       seed, count, policy, jobs));
    EXPECT_EQ(code, 0) << out;
    std::map<std::uint64_t, std::string> bySeed;
    for (const std::string& l : lines(out)) {
      auto j = nlohmann::json::parse(l);
      if (j.contains("summary")) continue;
      j.erase("wall_ms");
      j.erase("years_per_s");
      bySeed[j["seed"].get<std::uint64_t>()] = j.dump();
    }
    return bySeed;
  };
  auto digest = [](const std::map<std::uint64_t, std::string>& played) {
    std::uint64_t h = 0xcbf29ce484222325u;  // FNV-1a over every line in seed order
    for (const auto& [seed, line] : played)
      for (const char ch : line + "\n") h = (h ^ static_cast<unsigned char>(ch)) * 0x100000001b3u;
    return h;
  };
  const auto whole = play(1, games, 1);
  auto split = play(games / 2 + 1, games - games / 2, 2);
  split.merge(play(1, games / 2, 1));
  ASSERT_EQ(whole.size(), static_cast<std::size_t>(games));
  ASSERT_EQ(split.size(), whole.size());
  if (digest(whole) != digest(split)) {
    for (const auto& [seed, line] : whole) ASSERT_EQ(line, split[seed]) << "seed " << seed;
  }
}

std::string policyName(const ::testing::TestParamInfo<Determinism>& info) {
  return info.param.policy;
}

#ifdef QQ_SANITIZED
// A careful clan lives for centuries: two of its games take most of a minute here.
INSTANTIATE_TEST_SUITE_P(Run, SameSeed,
                         ::testing::Values(Determinism{"passive", 12}, Determinism{"active", 2}),
                         policyName);
#else
INSTANTIATE_TEST_SUITE_P(Run, SameSeed,
                         ::testing::Values(Determinism{"passive", 200}, Determinism{"active", 30},
                                           Determinism{"careful", 16}),
                         policyName);
#endif

TEST(Run, RejectsBadArguments) {
  for (const char* args :
       {"", "fly", "run --games 0", "run --policy greedy", "run --seed", "run --jobs 0"}) {
    EXPECT_EQ(sim(args).first, 2) << args;
  }
}

}  // namespace
}  // namespace qq::test
