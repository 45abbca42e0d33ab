/*
 * Runs the game without a window and lets a test act as the player, on a clock that moves only
 * when the test moves it. Lookups go through locate, and press hands the owner found there to the
 * shell, which decides whether the click counts. After a click or a page change the clock is
 * advanced by zero, so that work already due is done before the test looks at the result. Longer
 * waits are cut into frames.
 */
#include "support/world.h"

#include <algorithm>
#include <stdexcept>

#include "game/saves.h"

namespace qq::test {
namespace {

// A power of two, so that whole seconds of frames add up exactly.
constexpr double kFrame = 1.0 / 32;

}  // namespace

const Tables& realTables() {
  static const Tables t = loadTables(QQ_RES_DIR);
  return t;
}

// The checksum covers all but the last four bytes and is stored low byte first, so 0x11223344
// becomes 44 33 22 11. The input must hold at least four bytes.
std::string withCrc(std::string bytes) {
  const std::uint32_t crc = saves::crc32(std::string_view(bytes).substr(0, bytes.size() - 4));
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>(crc >> (8 * i));
  return bytes;
}

std::string renameKey(std::string bytes, const std::string& from, const std::string& to) {
  const auto at = bytes.find(from);
  // Throwing keeps a test from passing on a file that was never changed.
  if (at == std::string::npos) throw std::logic_error("no key " + from + " in the file");
  bytes.replace(at, from.size(), to);
  return withCrc(bytes);
}

int addMember(GameData& gd, Sex sex, int age, const std::string& family, int year) {
  const int id = gd.create_npc(family.empty() ? gd.FamilyData.name : family, sex, true);
  Person& p = gd.npc(id);
  p.age = age;
  p.year = year;
  p.look = 50;
  p.fitness_max = p.fitness = 40;
  // The face follows the age: 12 still gets a child's, 13 a youth's.
  p.face = gd.CreateFace(age < 13 ? Stage::Child : Stage::Youth, Looks::Good, sex);
  gd.setName(id, "名" + std::to_string(id));
  return id;
}

// Members are built in the order the struct declares them, so dir, rng, tables and notifier exist
// before gd takes them. The notifier can learn of the shell only in the body, once that last
// member is built.
World::World(std::uint64_t seed, Tables t, bool saving)
    : rng(seed),
      tables(std::move(t)),
      gd(rng, tables, saving ? dir.path() : std::filesystem::path(), notifier),
      layouts(QQ_RES_DIR "/ui"),
      shell(gd, audio, platform, layouts, sched) {
  notifier.shell = &shell;
}

World::~World() {
  // The shell is destroyed first, being declared last, so the notifier must let go of it before
  // that.
  notifier.shell = nullptr;
}

Page& World::page() {
  Page* p = shell.NowNode();
  if (!p) throw std::logic_error("no current page");
  return *p;
}

// Overlays are searched from the last to the first, then the upper page if shown, then the lower
// one. The count n starts anew on each screen: with one match on an overlay and two on the page, n
// = 1 gives the page's second.
std::pair<ScreenObject*, ui::Control*> World::locate(const std::string& name, int n) {
  auto l = shell.layers();
  for (auto it = l.overlays.rbegin(); it != l.overlays.rend(); ++it)
    if (ui::Control* c = (*it)->screen.find(name, n)) return {*it, c};
  for (Page* p : {l.upperShown ? l.upper : nullptr, l.lower})
    if (p)
      if (ui::Control* c = p->screen.find(name, n)) return {p, c};
  return {nullptr, nullptr};
}

ui::Control* World::find(const std::string& name, int n) {
  return locate(name, n).second;
}

ui::Control& World::get(const std::string& name, int n) {
  ui::Control* c = find(name, n);
  if (!c) throw std::logic_error("no control " + name);
  return *c;
}

std::string World::message() {
  ui::Control* t = find("msgText");
  return t ? t->text : "";
}

bool World::press(const std::string& name, int n) {
  auto [owner, c] = locate(name, n);
  if (!c || !shell.accepts(*owner, *c)) return false;
  shell.press(*owner, *c);
  shell.advance(0);
  return true;
}

void World::advance(double seconds) {
  // The last frame may be shorter: 0.05 s runs as 0.03125 and 0.01875. The small bound stops a
  // rounding remainder from adding another frame.
  for (double left = seconds; left > 1e-9; left -= kFrame) shell.advance(std::min(kFrame, left));
}

bool World::until(Slot slot, double seconds) {
  for (double t = 0; t < seconds && shell.slot() != slot; t += kFrame) shell.advance(kFrame);
  return shell.slot() == slot;
}

bool World::closeTalk() {
  if (!shell.Talk()) return false;
  // The limit of 200 clicks keeps a talk that will not close from hanging the test.
  for (int i = 0; i < 200 && shell.Talk(); ++i) press("talkBT");
  shell.advance(0);
  return !shell.Talk();
}

void World::open(Slot slot) {
  shell.TurnTO(slot);
  shell.advance(0);
}

void World::visit(Slot slot) {
  open(slot);
  if (shell.slot() != slot)
    throw std::logic_error("slot " + std::to_string(slotNumber(slot)) + " is not the page shown");
}

}  // namespace qq::test
