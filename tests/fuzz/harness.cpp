/*
 * Feeds raw fuzz bytes to the save decoders, table loader, layout builder, rich text and the
 * played game. Binary inputs first get their checksums mended, since random mutations would
 * otherwise stop at the checksum test. A refusal the game is allowed to make ends the run quietly;
 * a value that changes on its way round aborts through one shared helper. Costly fixtures are
 * built once per process, so a harness that alters one must put it back before the next input.
 */
#include "fuzz/harness.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/sim_bot.h"
#include "app/sim_session.h"
#include "core/atomic_file.h"
#include "core/temp_dir.h"
#include "front/rich_text.h"
#include "game/slot.h"
#include "game/tables.h"
#include "ui/layout.h"

namespace qq::fuzz {

namespace {

[[noreturn]] void fault(const char* what) {
  std::fprintf(stderr, "fuzz fault: %s\n", what);
  std::abort();
}

// Overwrites the last four bytes, lowest byte first, with the CRC of all before them: for 10
// bytes, bytes 0 to 5 are summed and 6 to 9 replaced. Shorter input than four bytes passes
// unchanged.
std::string withCrc(std::string_view input) {
  std::string b(input);
  if (b.size() < 4) return b;
  const std::uint32_t crc = saves::crc32(std::string_view(b).substr(0, b.size() - 4));
  for (std::size_t i = 0; i < 4; ++i) b[b.size() - 4 + i] = static_cast<char>(crc >> (8 * i));
  return b;
}

// Compares values rather than bytes, so input that decodes but is not spelled as the encoder would
// write it is no fault.
template <class T, class Decode, class Encode>
void roundTrip(const std::string& bytes, Decode decode, Encode encode) {
  T first{};
  if (!decode(bytes, first)) return;
  T second{};
  if (!decode(encode(first), second)) fault("a decoded value does not decode again");
  if (!(first == second)) fault("a decoded value changes on its way round");
}

// Truncating leaves no tail of a longer earlier input, and the temporary stream closes within the
// statement, before a loader opens the file.
void writeFile(const std::filesystem::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class Quiet : public Notifier {
 public:
  void msg(const std::string&) override {}
  void danmu(const std::string&) override {}
};

constexpr const char* kTableFiles[] = {"sc/EventData/TargetData.json",
                                       "sc/EventData/TargetData_wang.json",
                                       "sc/EventData/TargetData_child.json",
                                       "sc/EventData/History.json",
                                       "sc/EventData/faming.json",
                                       "sc/EventData/spName.json",
                                       "sc/itemdata.json",
                                       "sc/dialogue.json",
                                       "sc/texts.json"};

}  // namespace

void store(saves::Store kind, std::string_view input) {
  const std::string bytes = withCrc(input);
  switch (kind) {
    case saves::Store::Save:
      return roundTrip<FamilyRecord>(
          bytes, [](const std::string& b, FamilyRecord& r) { return saves::decodeSave(b, r); },
          saves::encodeSave);
    case saves::Store::Events:
      return roundTrip<EventTargets>(
          bytes, [](const std::string& b, EventTargets& e) { return saves::decodeEvents(b, e); },
          saves::encodeEvents);
    case saves::Store::History:
      return roundTrip<HallOfFame>(bytes, saves::decodeHistory, saves::encodeHistory);
    case saves::Store::Chengjiu:
      return roundTrip<Chengjiu>(bytes, saves::decodeChengjiu, saves::encodeChengjiu);
  }
}

void journal(std::string_view input) {
  static const std::string base = [] {
    FamilyRecord f;
    f.name = "王";
    f.savename = "王氏";
    for (int i = 0; i < 3; ++i) {
      Person& p = f.NPCData.emplace_back();
      p.name = "思" + std::to_string(i);
      p.family = "王";
      p.sex = i % 2 ? Sex::Woman : Sex::Man;
    }
    f.record = {"-221年，立族"};
    f.recordKind = {0};
    f.recordPersons = {{0}};
    return saves::encodeSave(f);
  }();
  std::string body(input);
  // Each frame is a four-byte length, a four-byte CRC and the payload. With length 4 at offset 0,
  // bytes 8 to 11 are summed and the next frame starts at 12.
  for (std::size_t at = 0; at + 8 <= body.size();) {
    std::uint32_t len = 0;
    for (std::size_t i = 0; i < 4; ++i)
      len |= static_cast<std::uint32_t>(static_cast<unsigned char>(body[at + i])) << (8 * i);
    // The loop condition keeps this subtraction from wrapping. A frame running past the end stays
    // as it is, as does everything after it.
    if (len > body.size() - at - 8) break;
    const std::uint32_t crc = saves::crc32(std::string_view(body).substr(at + 8, len));
    for (std::size_t i = 0; i < 4; ++i) body[at + 4 + i] = static_cast<char>(crc >> (8 * i));
    at += 8 + len;
  }
  FamilyRecord out;
  saves::JournalRead read;
  // A step that makes a clan no repair can mend sets the files aside: refused, not a fault.
  if (!saves::decodeSaveFiles(base, saves::journalHeader(saves::baseCrcOf(base)) + body, out,
                              &read))
    return;
  FamilyRecord again;
  if (!saves::decodeSave(saves::encodeSave(out), again)) fault("a journal's clan does not decode");
  if (!(again == out)) fault("a journal's clan changes on its way round");
}

void tables(const std::filesystem::path& resDir, std::string_view input) {
  if (input.empty()) return;
  static TempDir dir("qq-fuzz-tables-");
  static const bool copied = [&] {
    std::filesystem::copy(resDir / "sc", dir.path() / "sc",
                          std::filesystem::copy_options::recursive);
    return true;
  }();
  (void)copied;
  // The unsigned cast makes the pick the byte's value modulo nine: 255 gives index 3,
  // History.json.
  const char* file = kTableFiles[static_cast<unsigned char>(input[0]) % std::size(kTableFiles)];
  const auto path = dir.path() / file;
  const std::string original = *readWholeFile(resDir / file);
  writeFile(path, input.substr(1));
  try {
    loadTables(dir.path());
  } catch (const TableError&) {
  }
  // The copy is shared by later inputs, so the real file goes back even after a refusal.
  writeFile(path, original);
}

void layout(std::string_view input) {
  static TempDir dir("qq-fuzz-ui-");
  writeFile(dir.path() / "fuzzed.json", input);
  try {
    ui::Layouts layouts(dir.path());
    layouts.make("fuzzed");
  } catch (const std::runtime_error&) {
  }
}

void richText(std::string_view input) {
  const auto runs = front::parseRich(input, ui::Color{});
  front::stripRich(input);
  // Every byte a glyph of its own width keeps the measure simple and the breaks many.
  const auto advance = [](std::string_view s, bool bold) {
    return static_cast<int>(s.size()) * (bold ? 3 : 2);
  };
  // Width 1 is narrower than any byte, plain (2) or bold (3), so the breaker meets text that
  // cannot fit; 7 holds three plain bytes or two bold.
  for (int width : {1, 7, 40, 400}) front::breakLines(runs, width, advance);
}

int play(const std::filesystem::path& resDir, std::string_view input) {
  static sim::Assets assets(resDir);
  // Encoded once from a fixed seed, so each input is played beside the same targets.
  static const std::string targets = [] {
    Random rng(1);
    Quiet n;
    GameData gd(rng, assets.tables, "", n);
    gd._init_Game();
    return saves::encodeEvents(gd.events);
  }();
  // A fresh directory for each input keeps one game's files from reaching the next.
  TempDir dir("qq-fuzz-play-");
  writeFile(dir.path() / kSaveFile, withCrc(input));
  writeFile(dir.path() / kEventFile, targets);
  sim::Session s(assets, 1, dir.path());
  sim::GameOptions opt;
  opt.check = false;
  // Four year openings, and a bound on page changes for a clan that somehow never advances.
  int pages = 0;
  int openings = 0;
  // Counts before testing, so it answers false at the fifth opening or the 400th call, whichever
  // comes first.
  opt.watch = [&](MainGame&, Slot slot) {
    if (slot == Slot::YearOpening) ++openings;
    return ++pages < 400 && openings <= 4;
  };
  sim::playGame(s, 1, opt);
  return openings;
}

}  // namespace qq::fuzz
