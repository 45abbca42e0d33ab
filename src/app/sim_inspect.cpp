/*
 * Turns a data folder into one JSON object without writing to it. The folder's listing comes
 * first, then each store goes through the same template, which reads the file, decodes it and lets
 * a callback add fields. The save differs in that its decoder also takes the journal's text, with
 * a journal that cannot be read passed as empty.
 */
#include "app/sim_inspect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "game/save_guard.h"
#include "game/saves.h"

namespace qq::sim {
namespace {

const char* stateName(FileState s) {
  switch (s) {
    case FileState::Read:
      return "read";
    case FileState::Missing:
      return "missing";
    case FileState::Unreadable:
      return "unreadable";
  }
  return "unreadable";
}

// The store's state and, when it was read, whether it decodes ("whole"); `describe` adds what
// the decoded value holds.
template <class Value, class Decode, class Describe>
nlohmann::ordered_json store(const std::filesystem::path& dir, StoreId s, Decode decode,
                             Describe describe) {
  // Each early exit leaves fewer keys: a store that was not read has only "state", and one that
  // fails to decode stops at "whole": false, so a half-filled value is never described.
  const FileRead r = readRegularFile(dir / storeFile(s));
  nlohmann::ordered_json j = {{"state", stateName(r.state)}};
  if (r.state != FileState::Read) return j;
  Value v{};
  const bool whole = decode(r.bytes, v);
  j["whole"] = whole;
  if (whole) describe(v, j);
  return j;
}

const char* journalName(saves::JournalState s) {
  switch (s) {
    case saves::JournalState::Whole:
      return "whole";
    case saves::JournalState::Torn:
      return "torn";
    case saves::JournalState::Damaged:
      return "damaged";
    case saves::JournalState::Stale:
      return "stale";
  }
  return "damaged";
}

}  // namespace

nlohmann::ordered_json inspectFolder(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    names.push_back(e.path().filename().string());
  // Directory iteration has no specified order; sorting makes listings of the same names compare
  // equal. A folder that cannot be opened gives an empty list, as the error code keeps the
  // iterator from throwing there.
  std::sort(names.begin(), names.end());
  nlohmann::ordered_json j = {{"files", names}};
  // The save with the steps of its journal played on, as the game continues it.
  const std::string journal = readWholeFile(dir / kJournalFile).value_or("");
  // Shared by the two callbacks below: decoding fills it and describing reads it, which works
  // because the template decodes first.
  saves::JournalRead read;
  j["save"] = store<FamilyRecord>(
      dir, StoreId::Save,
      [&](std::string_view b, FamilyRecord& f) {
        int repaired = 0;
        // A decode that succeeds only by repairing is not whole: with repaired at 2 the result is
        // false, and the journal, year and other fields are left out.
        return saves::decodeSaveFiles(b, journal, f, &read, nullptr, &repaired) && repaired == 0;
      },
      [&](const FamilyRecord& f, nlohmann::ordered_json& o) {
        o["journal"] = journalName(read.state);
        o["journal_steps"] = read.steps;
        o["clanid"] = f.clanid;
        o["open"] = !f.savename.empty();
        o["saves"] = f.saves;
        o["year"] = f.year;
        // The same number a played game's result line prints as "end".
        o["end"] = static_cast<int>(f.end);
      });
  j["hall"] = store<HallOfFame>(dir, StoreId::History, saves::decodeHistory,
                                [](const HallOfFame& l, nlohmann::ordered_json& o) {
                                  std::vector<std::string> ids;
                                  // Entries without a clan id are skipped, so this list can be
                                  // shorter than the hall.
                                  for (const HallEntry& e : l)
                                    if (!e.clanid.empty()) ids.push_back(e.clanid);
                                  o["clanids"] = ids;
                                });
  j["events"] = store<EventTargets>(
      dir, StoreId::Events,
      [](std::string_view b, EventTargets& ev) {
        int repaired = 0;
        return saves::decodeEvents(b, ev, &repaired) && repaired == 0;
      },
      [](const EventTargets&, nlohmann::ordered_json&) {});
  j["achievements"] = store<Chengjiu>(dir, StoreId::Chengjiu, saves::decodeChengjiu,
                                      [](const Chengjiu&, nlohmann::ordered_json&) {});
  return j;
}

}  // namespace qq::sim
