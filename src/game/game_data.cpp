#include "game/game_data.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <string_view>

#include "game/face_table.h"

namespace qq {

GameData::GameData(Random& rng, const Tables& tables, std::filesystem::path dataDir,
                   Notifier& notify)
    : rng_(rng), tables_(tables), notify_(notify), files_(std::move(dataDir), notify) {
  files_.restoreFrom(events, chengjiu);
}

int GameData::create_npc(const std::string& Familyname, Sex sex, bool is_family) {
  Person p;
  p.family = Familyname;
  p.sex = sex;
  p.is_family = is_family;
  FamilyData.NPCData.push_back(std::move(p));
  ++usedNames_[""];  // the new record's empty name counts until NewName gives it one
  return static_cast<int>(FamilyData.NPCData.size()) - 1;
}

void GameData::create_record(std::string_view txt, LineKind kind, LinePersons persons) {
  create_record(std::span(&txt, 1), kind, std::move(persons));
}

void GameData::create_record(std::span<const std::string_view> parts, LineKind kind,
                             LinePersons persons) {
  FamilyRecord& f = FamilyData;
  // Lines of an older save come without kinds: they are padded so each later line keeps its own.
  if (f.recordKind.size() != f.record.size()) [[unlikely]]
    f.recordKind.resize(f.record.size(), static_cast<int>(LineKind::Unknown));
  if (f.recordPersons.size() != f.record.size()) [[unlikely]]
    f.recordPersons.resize(f.record.size());
  constexpr std::string_view kAfterYear = "年，";
  std::array<char, 16 + kAfterYear.size()> head{};
  char* end = std::to_chars(head.data(), head.data() + 16, f.year).ptr;
  end = std::copy(kAfterYear.begin(), kAfterYear.end(), end);
  f.record.pushJoined({head.data(), static_cast<std::size_t>(end - head.data())}, parts);
  f.recordKind.push_back(static_cast<int>(kind));
  f.recordPersons.push_back(std::move(persons));
}

void GameData::AddItem(int id) {
  FamilyData.item.push_back(id);
}

void GameData::DelItem(int id) {
  auto& items = FamilyData.item;
  if (auto it = std::find(items.begin(), items.end(), id); it != items.end()) items.erase(it);
  std::sort(items.begin(), items.end());
}

std::vector<int> GameData::choiceNPCList(int type) const {
  std::vector<int> out;
  if (type < 1 || type > 4) return out;
  const auto& all = FamilyData.NPCData;
  const std::vector<int>& members = FamilyData.index.members(all);
  if (type == 1) return members;
  out.reserve(members.size());
  for (int id : members) {
    const Person& p = all[static_cast<std::size_t>(id)];
    if (type == 2 && p.identity) continue;
    if (type == 3 && (p.age <= 5 || p.age >= kGrownAge)) continue;
    if (type == 4 && p.age < kGrownAge) continue;
    out.push_back(id);
  }
  return out;
}

TargetTable GameData::openData(const TargetTable& table) {
  TargetTable out = table;
  for (TargetEntry& e : out) {
    e.type = random(0, 7);
    e.count = random(0, 2);
    e.value = random(15, 85);
  }
  return out;
}

void GameData::_init_Game() {
  // The new targets must not change under a save in flight that may write them.
  files_.wait();
  time = 0;
  yindao = 0;
  dream_value = {0, 0};
  // The attributes of the last game stay until the precepts page rolls the new ones; the clan's
  // stream and inputs began with the press that founds it, a moment before.
  FamilyRecord fresh;
  fresh.skill = FamilyData.skill;
  fresh.seed = FamilyData.seed;
  fresh.inputs = std::move(FamilyData.inputs);
  FamilyData = std::move(fresh);
  FamilyData.clanid = fmt::format("{:016x}", rng_.peek64());
  stateless_.clear();
  rebuildNameIndex();
  events.MYTargetData = openData(tables_.TargetData);
  events.MYTargetData_wang = openData(tables_.TargetData_wang);
  events.MYTargetData_child = openData(tables_.TargetData_child);
  files_.setAsideDamagedEvents();
  files_.writeEvents(events);
}

FaceParts GameData::CreateFace(Stage age, Looks type, Sex sex) {
  const face::Row& row = face::row(sex, age, type);
  FaceParts f{};
  for (int i = 0; i < face::kParts; ++i)
    f[static_cast<std::size_t>(i)] = random(1, row[static_cast<std::size_t>(i)] + 1);
  f[9] = random(0, 7);
  return f;
}

namespace {

std::int64_t bitsOf(double t) {
  return std::bit_cast<std::int64_t>(t);
}

}  // namespace

void GameData::beginClan(double clock) {
  const std::uint64_t seed = nextSeed ? *nextSeed : (std::uint64_t{rng_.raw()} << 32 | rng_.raw());
  nextSeed.reset();
  rng_.reseed(seed);
  FamilyData.seed = static_cast<std::int64_t>(seed);
  FamilyData.saves = 0;
  FamilyData.inputs.clear();
  FamilyData.inputs.push_back({InputBegin, bitsOf(clock)});
  recording_ = true;
  achievementsLogged_ = false;
  logPace();
}

void GameData::resumeClan(double clock) {
  FamilyRecord& f = FamilyData;
  recording_ = !f.inputs.empty() && f.inputs.front().front() == InputBegin;
  if (!recording_) return;
  rng_.restore(static_cast<std::uint64_t>(f.seed), static_cast<std::uint64_t>(f.draws));
  f.inputs.push_back({InputResume, f.saves, bitsOf(clock)});
  achievementsLogged_ = false;
  logPace();
}

SaveOutcome GameData::_savedata() {
  saveWanted_ = false;
  FamilyData.draws = static_cast<std::int64_t>(rng_.draws());
  ++FamilyData.saves;
  if (onSave) onSave(*this);
  return files_.writeSave(FamilyData, history);
}

void GameData::_loaddata() {
  // The read finds what the game holds so far, the step in progress included.
  finishStep();
  const std::optional<int> fixed = files_.readSave(FamilyData, stateless_);
  if (!fixed) return;
  // Items the table no longer holds cannot be offered in a dream.
  auto& items = FamilyData.item;
  const auto known = [&](int id) { return tables_.item(id) != nullptr; };
  const auto kept = std::stable_partition(items.begin(), items.end(), known);
  const int dropped = static_cast<int>(items.end() - kept);
  items.erase(kept, items.end());
  rebuildNameIndex();
  files_.tellRepaired(*fixed + dropped);
}

SaveOutcome GameData::AddHistory() {
  const FamilyRecord& f = FamilyData;
  HallEntry e;
  e.show = fmt::format("{}氏，延续{}年，最高地位：{}", f.name, f.last, f.rank);
  e.name = f.name;
  e.last = f.last;
  e.year = f.year;
  e.generations = f.generations;
  e.rank = f.rank;
  e.identity = toText(f.identity);
  e.spnpc = f.spnpc;
  e.faming = static_cast<int>(f.faming.size());
  e.clanid = f.clanid;
  return files_.enterHall(history, std::move(e));
}

void GameData::AddChengjiu(const std::string& id, const std::string& msg) {
  // A save in flight may write the flags when it has to make the data folder again.
  files_.wait();
  for (std::size_t i = 0; i < kChengjiuIds.size(); ++i)
    if (id == kChengjiuIds[i]) chengjiu[i] = true;
  // A failed write is told by the guard when it starts a fault; the notice waits for a stored flag.
  if (files_.writeChengjiu(chengjiu) != SaveOutcome::Saved) return;
  notify_.danmu("家族达成新成就：" + msg);
}

void GameData::LoadChengjiu() {
  files_.readChengjiu(chengjiu);
  if (!recording_ || achievementsLogged_) return;
  achievementsLogged_ = true;
  std::int64_t bits = 0;
  for (std::size_t i = 0; i < chengjiu.size(); ++i)
    if (chengjiu[i]) bits |= std::int64_t{1} << i;
  FamilyData.inputs.push_back({InputAchievements, bits});
}

void GameData::logPace() {
  if (!recording_) return;
  FamilyData.inputs.push_back({InputPace, is_jump ? 1 : 0,
                               static_cast<std::int64_t>(fastForward.pace), fastForward.stopOn});
}

void GameData::logAdvance(double seconds) {
  if (!recording_) return;
  auto& in = FamilyData.inputs;
  const std::int64_t bits = bitsOf(seconds);
  // The window steps the clock in whole frames, so long runs of one step collapse to one entry.
  if (!in.empty() && in.back().size() == 3 && in.back()[0] == InputAdvance && in.back()[1] == bits)
    in.editBack([](InputEntry& e) { ++e[2]; });
  else
    in.push_back({InputAdvance, bits, 1});
}

void GameData::logPress(int layer, int slot, int nth, int control) {
  if (recording_) FamilyData.inputs.push_back({InputPress, layer, slot, nth, control});
}

bool GameData::repairState(int id) {
  const auto it = std::find(stateless_.begin(), stateless_.end(), id);
  if (it == stateless_.end()) return false;
  stateless_.erase(it);
  return true;
}

bool GameData::chengjiuSet(const std::string& id) const {
  for (std::size_t i = 0; i < kChengjiuIds.size(); ++i)
    if (id == kChengjiuIds[i]) return chengjiu[i];
  return false;
}

}  // namespace qq
