#include "game/game_data.h"

#include <fmt/format.h>
#include <algorithm>

#include "game/face_table.h"
#include "game/saves.h"

namespace qq {

GameData::GameData(Random& rng, const Tables& tables, std::filesystem::path dataDir,
                   Notifier& notify)
    : rng_(rng),
      tables_(tables),
      dataDir_(std::move(dataDir)),
      notify_(notify),
      guard_(dataDir_, notify_) {
  // A data folder removed during play took the event targets and the achievements with it; the
  // game holds both, so they go back with the save that makes the folder again.
  guard_.onFolderMade = [this](SaveGuard& g) {
    const EventTargets& e = events;
    if (!e.MYTargetData.empty() || !e.MYTargetData_wang.empty() || !e.MYTargetData_child.empty())
      g.stage(StoreId::Events, saves::encodeEvents(e));
    g.stage(StoreId::Chengjiu, saves::encodeChengjiu(chengjiu));
  };
  guard_.setAside = [this](StoreId s) { setAside(s, ""); };
}

int GameData::create_npc(const std::string& Familyname, const std::string& sex, bool is_family) {
  Person p;
  p.family = Familyname;
  p.sex = sex;
  p.is_family = is_family;
  FamilyData.NPCData.push_back(std::move(p));
  ++usedNames_[""];  // the new record's empty name counts until NewName gives it one
  return static_cast<int>(FamilyData.NPCData.size()) - 1;
}

void GameData::create_record(const std::string& txt) {
  FamilyData.record.push_back(fmt::format("{}年，{}", FamilyData.year, txt));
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
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Person& p = all[i];
    if (p.apart || !p.is_family || p.is_dead) continue;
    if (type == 2 && p.identity) continue;
    if (type == 3 && (p.age <= 5 || p.age >= 13)) continue;
    if (type == 4 && p.age < 13) continue;
    out.push_back(static_cast<int>(i));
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
  time = 0;
  yindao = 0;
  dream_value = {0, 0};
  // The attributes of the last game stay until the precepts page rolls the new ones.
  const auto skill = FamilyData.skill;
  FamilyData = FamilyRecord{};
  FamilyData.skill = skill;
  FamilyData.clanid = fmt::format("{:016x}", rng_.peek64());
  stateless_.clear();
  rebuildNameIndex();
  events.MYTargetData = openData(tables_.TargetData);
  events.MYTargetData_wang = openData(tables_.TargetData_wang);
  events.MYTargetData_child = openData(tables_.TargetData_child);
  setAsideDamagedEvents();
  SaveEventData();
}

std::array<int, 10> GameData::CreateFace(const std::string& age, const std::string& type,
                                         const std::string& sex) {
  const face::Row& row = face::row(sex, age, type);
  std::array<int, 10> f{};
  for (int i = 0; i < face::kParts; ++i)
    f[static_cast<std::size_t>(i)] = random(1, row[static_cast<std::size_t>(i)] + 1);
  f[9] = random(0, 7);
  return f;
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
