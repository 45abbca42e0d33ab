// Every input kept for the fuzzers (the seeds the game really writes and each input that once
// found a fault) goes through its harness in the normal build, so the faults stay fixed under GCC
// and the sanitizer build too.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/atomic_file.h"
#include "fuzz/harness.h"

namespace qq::fuzz {
namespace {

const std::filesystem::path kCorpus = std::filesystem::path(QQ_SOURCE_DIR) / "tests/fuzz/corpus";

TEST(FuzzRegressions, EveryKeptInputPassesItsHarness) {
  using saves::Store;
  const std::pair<const char*, std::function<void(std::string_view)>> targets[] = {
      {"save", [](std::string_view in) { store(Store::Save, in); }},
      {"journal", [](std::string_view in) { journal(in); }},
      {"events", [](std::string_view in) { store(Store::Events, in); }},
      {"history", [](std::string_view in) { store(Store::History, in); }},
      {"chengjiu", [](std::string_view in) { store(Store::Chengjiu, in); }},
      {"tables", [](std::string_view in) { tables(QQ_RES_DIR, in); }},
      {"layout", [](std::string_view in) { layout(in); }},
      {"richtext", [](std::string_view in) { richText(in); }},
      {"play", [](std::string_view in) { play(QQ_RES_DIR, in); }},
  };
  // The game the seed holds is really continued, not refused at the title page.
  EXPECT_GE(play(QQ_RES_DIR, *readWholeFile(kCorpus / "play/midgame.dat")), 4);
  for (const auto& [name, run] : targets) {
    int inputs = 0;
    for (const auto& e : std::filesystem::directory_iterator(kCorpus / name)) {
      SCOPED_TRACE(e.path().string());
      const auto bytes = readWholeFile(e.path());
      ASSERT_TRUE(bytes);
      run(*bytes);
      ++inputs;
    }
    EXPECT_GT(inputs, 0) << name << " keeps no input";
  }
}

}  // namespace
}  // namespace qq::fuzz
