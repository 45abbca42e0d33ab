#include "game/shell.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace qq {

namespace {

// The length of the cover's fade between pages.
constexpr double kFadeSeconds = 0.5;

template <class F>
struct Entry {
  int priority;
  F factory;
};

template <class F>
std::map<Slot, Entry<F>>& table() {
  static std::map<Slot, Entry<F>> t;
  return t;
}

template <class F>
void put(Slot slot, F f, int priority, const char* what) {
  auto& t = table<F>();
  auto it = t.find(slot);
  if (it == t.end()) {
    t.emplace(slot, Entry<F>{priority, std::move(f)});
  } else if (priority > it->second.priority) {
    it->second = Entry<F>{priority, std::move(f)};
  } else if (priority == it->second.priority) {
    // Two files claiming one slot is a build mistake; it must not pass unnoticed.
    std::fprintf(stderr, "%s slot %d registered twice at priority %d\n", what, slotNumber(slot),
                 priority);
    std::abort();
  }
}

template <class F>
const F& get(Slot slot, const char* what) {
  auto& t = table<F>();
  auto it = t.find(slot);
  if (it == t.end())
    throw std::logic_error(std::string("no ") + what + " in slot " +
                           std::to_string(slotNumber(slot)));
  return it->second.factory;
}

std::string_view behaviourOf(const ui::Control& c) {
  return c.behaviour.empty() ? std::string_view(c.name) : std::string_view(c.behaviour);
}

bool isButton(const ui::Control& c) {
  return c.kind == ui::Kind::Button || c.kind == ui::Kind::Toggle ||
         c.kind == ui::Kind::ImageButton;
}

}  // namespace

const char* clickSound(Click c) {
  switch (c) {
    case Click::Soft:
      return "zhi2";
    case Click::Firm:
      return "zhi";
    case Click::Reply:
      return "zhi3";
    case Click::None:
      break;
  }
  return nullptr;
}

// ---------------------------------------------------------------- registry

void SlotRegistry::page(Slot slot, PageFactory f, int priority) {
  put(slot, std::move(f), priority, "page");
}
void SlotRegistry::overlay(Slot slot, OverlayFactory f, int priority) {
  put(slot, std::move(f), priority, "overlay");
}
const PageFactory& SlotRegistry::pageFor(Slot slot) {
  return get<PageFactory>(slot, "page");
}
const OverlayFactory& SlotRegistry::overlayFor(Slot slot) {
  return get<OverlayFactory>(slot, "overlay");
}
std::vector<Slot> SlotRegistry::pageSlots() {
  std::vector<Slot> out;
  for (const auto& [slot, e] : table<PageFactory>()) out.push_back(slot);
  return out;
}
std::vector<Slot> SlotRegistry::overlaySlots() {
  std::vector<Slot> out;
  for (const auto& [slot, e] : table<OverlayFactory>()) out.push_back(slot);
  return out;
}

// ---------------------------------------------------------------- the start-up check

namespace {

void checkScreen(const ScreenObject& o, std::vector<std::string>& problems) {
  const std::string file = "data/ui/" + o.layout + ".json";
  for (const ui::Control& c : o.screen.controls) {
    if (isButton(c) && !o.answerFor(behaviourOf(c)))
      problems.push_back(
          fmt::format("{}: button \"{}\" asks for \"{}\", which slot {} does not answer", file,
                      c.name, behaviourOf(c), slotNumber(o.slot)));
  }
  for (const Answer& a : o.answers()) {
    const bool reached = std::any_of(
        o.screen.controls.begin(), o.screen.controls.end(),
        [&](const ui::Control& c) { return isButton(c) && behaviourOf(c) == a.behaviour; });
    if (!reached)
      problems.push_back(fmt::format("{}: no button for \"{}\", which slot {} needs", file,
                                     a.behaviour, slotNumber(o.slot)));
  }
  for (std::string_view name : o.needed())
    if (!o.screen.find(name))
      problems.push_back(fmt::format("{}: no control \"{}\", which slot {} needs", file, name,
                                     slotNumber(o.slot)));
}

template <class Make>
void checkSlot(Slot slot, Make&& make, std::vector<std::string>& problems) {
  try {
    auto o = make();
    o->slot = slot;
    checkScreen(*o, problems);
  } catch (const std::exception& e) {
    problems.push_back(e.what());
  }
}

}  // namespace

std::vector<std::string> checkScreens(GameData& gd, AudioOut& audio, Platform& platform,
                                      ui::Layouts& layouts) {
  std::vector<std::string> problems;
  Scheduler sched;
  std::optional<MainGame> shell;
  try {
    shell.emplace(gd, audio, platform, layouts, sched);
  } catch (const std::exception& e) {
    return {e.what()};
  }
  for (Slot slot : SlotRegistry::pageSlots())
    checkSlot(
        slot, [&] { return SlotRegistry::pageFor(slot)(*shell); }, problems);
  for (Slot slot : SlotRegistry::overlaySlots())
    checkSlot(
        slot, [&] { return SlotRegistry::overlayFor(slot)(*shell); }, problems);
  return problems;
}

// ---------------------------------------------------------------- screens

ScreenObject::ScreenObject(MainGame& shell, const std::string& layout)
    : template_(shell.layouts().of(layout)),
      layout(layout),
      screen(template_.make()),
      waits(shell.scheduler()),
      shell_(shell),
      gd_(shell.gd()),
      lists_(shell.takeScreenLists()) {}

ScreenObject::~ScreenObject() {
  template_.recycle(std::move(screen));
  shell_.giveBack(std::move(lists_));
}

void Page::open() {
  shell_.setNowNode(this);
  // The auto-mode toggle names the mode a press switches to; in auto mode the buttons that would
  // stop the chain are hidden from the start.
  if (ui::Control* skip = screen.find("skip"); skip && skip->visible) {
    skip->text = gd_.is_jump ? "手动" : "自动";
    if (gd_.is_jump)
      for (const char* n : {"next", "tuomeng", "checkData"})
        if (ui::Control* c = screen.find(n)) c->visible = false;
  }
}

const Answer* ScreenObject::answerFor(std::string_view behaviour) const {
  for (const Answer& a : lists_.answers)
    if (a.behaviour == behaviour) return &a;
  return nullptr;
}

void Page::answerAutoMode() {
  answer("skip", Click::Firm, [this] { toggleAuto(); });
}

void Page::answerStepper() {
  auto step = [this](int by) {
    if (!stepper) return;
    Stepper& s = *stepper;
    s.value = std::clamp(s.value + by, s.min_value, s.max_value);
    choiceBT_changeValue(s.value);
  };
  answer("choice_last", Click::Soft, [step] { step(-1); });
  answer("choice_next", Click::Soft, [step] { step(1); });
}

void Page::answerBackTitle() {
  answer("backTitle", Click::Soft, [this] { shell_.PageNext(Slot::Title); });
}

void Page::growSectionColumn(const std::string& name, const std::vector<TextSection>& sections) {
  const ui::Control row = screen.get(name);
  screen.removePrefix(name);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    ui::Control c = row;
    c.y = row.y + static_cast<float>(i) * row.h;
    c.text = sections[i].head;
    c.field = static_cast<int>(i);
    screen.add(std::move(c));
  }
}

void Page::jump_check() {
  if (!gd_.is_jump) return;
  const FastForward& ff = gd_.fastForward;
  if (!ff.fast()) {
    waits.after(1.0, [this] { next(); });
    return;
  }
  if (fastForwardEnds(gd_)) return stopFastForward();
  waits.after(ff.step(), [this] { fastStep(); });
}

void Page::fastStep() {
  // Unlike the one-second pace, a fast one never runs on under a talk or a message box: the
  // player would not see what it asks.
  if (shell_.paused()) {
    waits.after(kTick, [this] { fastStep(); });
    return;
  }
  next();
}

void Page::fastForwardCheck() {
  if (gd_.is_jump && gd_.fastForward.fast() && fastForwardEnds(gd_)) stopFastForward();
}

void Page::stopFastForward() {
  gd_.is_jump = false;
  showMode();
}

void Page::showMode() {
  auto show = [this](const char* name, bool v) {
    if (ui::Control* c = screen.find(name)) c->visible = v;
  };
  if (ui::Control* skip = screen.find("skip")) skip->text = gd_.is_jump ? "手动" : "自动";
  if (gd_.is_jump) {
    show("next", false);
    show("tuomeng", false);
    show("checkData", false);
  } else {
    show("next", true);
    show("checkData", true);
    show("tuomeng", gd_.FamilyData.makeDream);
  }
}

void Page::toggleAuto() {
  gd_.is_jump = !gd_.is_jump;
  // A fast-forward begins with what is already past: only what happens from here ends it.
  if (gd_.is_jump) watchFrom(gd_);
  showMode();
  jump_check();
}

void Page::answerFastForward() {
  answer("fastForward", Click::Soft, [this] { shell_.showFastForward(); });
}

void Page::waitTalkEnd(std::function<void()> fn) {
  shell_.addTalkWaiter(waits.id(), std::move(fn));
}

Overlay::Overlay(MainGame& shell, const std::string& layout, bool pauses)
    : ScreenObject(shell, layout), pauses_(pauses) {}

void Overlay::close() {
  shell_.releaseOverlay(this);
}

void ShellNotifier::msg(const std::string& text) {
  if (shell) shell->msg(text);
}
void ShellNotifier::danmu(const std::string& text) {
  if (shell) shell->danmu(text);
}

// ---------------------------------------------------------------- the shell

MainGame::MainGame(GameData& gd, AudioOut& audio, Platform& platform, ui::Layouts& layouts,
                   Scheduler& sched)
    : gd_(gd),
      audio_(audio),
      platform_(platform),
      layouts_(layouts),
      sched_(sched),
      cover_(layouts.make("cover")) {
  cover_.visible = false;
}

MainGame::~MainGame() {
  // Screens first: their waits go back to the scheduler while everything they use still exists.
  talkWaiters_.clear();
  overlays_.clear();
  dyingOverlays_.clear();
  lower_.reset();
  upper_.reset();
  dying_.clear();
}

void MainGame::boot() {
  step([&] { createPage(Slot::Agreement, false); });
}

void MainGame::start() {
  step([&] {
    audio_.playBGM("bgm");
    freePages();
    now_ = nullptr;
    upperShown_ = false;
    createPage(Slot::Title, false);
  });
}

void MainGame::freePages() {
  for (std::unique_ptr<Page>* slot : {&lower_, &upper_}) {
    if (!*slot) continue;
    Page* p = slot->get();
    // A freed page may finish the operation that called us, but nothing of it runs later.
    p->waits.cancelAll();
    const auto id = p->waits.id();
    std::erase_if(talkWaiters_, [id](const auto& w) { return w.first == id; });
    dying_.push_back(std::move(*slot));
  }
  if (fading_) {
    cover_.stop("pageout");
    cover_.visible = false;
    fading_ = false;
  }
}

void MainGame::createPage(Slot slot, bool upper) {
  std::unique_ptr<Page> p = SlotRegistry::pageFor(slot)(*this);
  Page* raw = p.get();
  raw->slot = slot;
  (upper ? upper_ : lower_) = std::move(p);
  slot_ = slot;
  ++pageSerial_;
  if (onPageChange) onPageChange(slot);
  raw->open();
}

void MainGame::PageNext(Slot to) {
  freePages();
  now_ = nullptr;
  slot_ = Slot::None;
  cover_.visible = true;
  upperShown_ = true;
  fading_ = true;
  coming_ = to;
  audio_.playSE_fx("effect3");
  ui::Animation fade;
  fade.name = "pageout";
  fade.duration = kFadeSeconds;
  fade.pausable = false;
  // Darkens over the first half, lifts over the second.
  fade.apply = [this](double t) {
    cover_.alpha = static_cast<float>(t < 0.5 ? t * 2 : (1 - t) * 2);
  };
  fade.onEnd = [this, to] {
    cover_.visible = false;
    upperShown_ = false;
    fading_ = false;
    createPage(to, false);
  };
  cover_.play(std::move(fade));
}

void MainGame::TurnTO(Slot to) {
  freePages();
  now_ = nullptr;
  upperShown_ = true;
  createPage(to, true);
}

Overlay* MainGame::addOverlay(Slot slot) {
  std::unique_ptr<Overlay> o = SlotRegistry::overlayFor(slot)(*this);
  Overlay* raw = o.get();
  raw->slot = slot;
  overlays_.push_back(std::move(o));
  if (raw->pauses()) ++pauseCount_;
  return raw;
}

void MainGame::releaseOverlay(Overlay* o) {
  auto it = std::find_if(overlays_.begin(), overlays_.end(),
                         [o](const std::unique_ptr<Overlay>& x) { return x.get() == o; });
  if (it == overlays_.end()) return;  // already closed this frame
  o->waits.cancelAll();
  if (o->pauses()) --pauseCount_;
  if (talk_ == o) talk_ = nullptr;
  if (msgBox_ == o) msgBox_ = nullptr;
  if (menu_ == o) menu_ = nullptr;
  dyingOverlays_.push_back(std::move(*it));
  overlays_.erase(it);
}

void MainGame::showFastForward() {
  if (!fading_) addOverlay(Slot::FastForward);
}

void MainGame::showFastProgress() {
  const bool open = std::any_of(overlays_.begin(), overlays_.end(),
                                [](const auto& o) { return o->slot == Slot::FastProgress; });
  if (!open) addOverlay(Slot::FastProgress);
}

bool MainGame::racing() const {
  return gd_.is_jump && gd_.fastForward.pace == Pace::Instant && !paused() && !menu_ && !fading_ &&
         std::find(kYearChain.begin(), kYearChain.end(), slot_) != kYearChain.end();
}

void MainGame::showTalk(const std::string& num) {
  addOverlay(Slot::Talk)->start(num);
}
void MainGame::showData(int num) {
  addOverlay(Slot::PersonCard)->showdata(num);
}
void MainGame::showhistory(int num) {
  addOverlay(Slot::HallCard)->showdata(num);
}
void MainGame::msg(const std::string& text) {
  addOverlay(Slot::MessageBox)->start(text);
}
void MainGame::danmu(const std::string& text) {
  addOverlay(Slot::Notice)->start(text);
}
void MainGame::confirm(const std::string& text, const std::string& yes,
                       std::function<void()> onYes) {
  onYes_ = std::move(onYes);
  Overlay* o = addOverlay(Slot::Question);
  o->start(text);
  o->screen.get("confirmYes").text = yes;
}
void MainGame::answer(bool yes) {
  auto fn = std::move(onYes_);
  onYes_ = nullptr;
  if (yes && fn) fn();
}

void MainGame::addTalkWaiter(Scheduler::OwnerId owner, std::function<void()> fn) {
  talkWaiters_.emplace_back(owner, std::move(fn));
}

ScreenLists MainGame::takeScreenLists() {
  if (spareLists_.empty()) {
    // Room for what most screens answer spares growing the list answer by answer.
    constexpr std::size_t kMostAnswers = 12;
    ScreenLists fresh;
    fresh.answers.reserve(kMostAnswers);
    return fresh;
  }
  ScreenLists lists = std::move(spareLists_.back());
  spareLists_.pop_back();
  return lists;
}

void MainGame::giveBack(ScreenLists&& lists) {
  // As many as are alive at once: two pages, the overlays above them, and those going.
  constexpr std::size_t kMostSpare = 8;
  if (spareLists_.size() >= kMostSpare) return;
  lists.answers.clear();
  lists.needed.clear();
  spareLists_.push_back(std::move(lists));
}

void MainGame::talkEnd() {
  // Waiters added while these run belong to the next talk.
  auto pending = std::move(talkWaiters_);
  talkWaiters_.clear();
  for (auto& [owner, fn] : pending) {
    const bool alive =
        (lower_ && lower_->waits.id() == owner) || (upper_ && upper_->waits.id() == owner);
    if (alive) fn();
  }
}

bool MainGame::livePage(const ScreenObject* o) const {
  return o && (o == lower_.get() || o == upper_.get());
}

bool MainGame::liveOverlay(const ScreenObject* o) const {
  return std::any_of(overlays_.begin(), overlays_.end(),
                     [o](const std::unique_ptr<Overlay>& x) { return x.get() == o; });
}

const Overlay* MainGame::topPausing() const {
  for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it)
    if ((*it)->pauses()) return it->get();
  return nullptr;
}

bool MainGame::accepts(const ScreenObject& owner, const ui::Control& c) const {
  if (!c.clickable() || fading_) return false;
  if (livePage(&owner)) return !paused();
  if (liveOverlay(&owner)) return !paused() || topPausing() == &owner;
  return false;
}

void MainGame::logPress(const ScreenObject& owner, const ui::Control& c) {
  const int control = static_cast<int>(&c - owner.screen.controls.data());
  if (&owner == lower_.get() || &owner == upper_.get())
    return gd_.logPress(&owner == lower_.get() ? 0 : 1, slotNumber(owner.slot), 0, control);
  // Overlays come and go (notices float by), so one is named by its slot and its place among
  // the open overlays of that slot.
  int nth = 0;
  for (const auto& o : overlays_) {
    if (o.get() == &owner) break;
    if (o->slot == owner.slot) ++nth;
  }
  gd_.logPress(2, slotNumber(owner.slot), nth, control);
}

ScreenObject* MainGame::pressTarget(int layer, Slot slot, int nth) {
  if (layer == 0 || layer == 1) {
    Page* p = (layer == 0 ? lower_ : upper_).get();
    return p && p->slot == slot ? p : nullptr;
  }
  for (const auto& o : overlays_)
    if (o->slot == slot && nth-- == 0) return o.get();
  return nullptr;
}

namespace {

// Text as an input entry: the tag, then its UTF-8 bytes.
std::vector<std::int64_t> textEntry(std::int64_t tag, std::string_view s) {
  std::vector<std::int64_t> e = {tag};
  for (char ch : s) e.push_back(static_cast<unsigned char>(ch));
  return e;
}

std::int64_t floatBits(float v) {
  return std::bit_cast<std::int32_t>(v);
}

}  // namespace

void MainGame::pointer(ScreenObject& owner, ui::Control& c, const ui::PointerInput& in) {
  if (c.kind != ui::Kind::Canvas || !accepts(owner, c)) return;
  if (gd_.recording()) {
    logPress(owner, c);
    // The press entry becomes a pointer entry: the same screen and control, then what it did.
    gd_.FamilyData.inputs.editBack([&](InputEntry& e) {
      e[0] = InputPointer;
      for (float v : {in.x, in.y, in.dx, in.dy, in.steps}) e.push_back(floatBits(v));
      e.push_back(static_cast<std::int64_t>(in.kind));
    });
  }
  step([&] { owner.pointer(c, in); });
}

void MainGame::pageKey(std::string_view name) {
  if (!now_ || paused() || fading_) return;
  gd_.logInput(textEntry(InputPageKey, name));
  step([&] { now_->key(name); });
}

void MainGame::text(std::string_view typed) {
  if (!now_ || paused() || fading_ || typed.empty()) return;
  gd_.logInput(textEntry(InputText, typed));
  step([&] { now_->text(typed); });
}

void MainGame::press(ScreenObject& owner, ui::Control& c) {
  if (!accepts(owner, c)) return;
  if (gd_.recording() && keyDepth_ == 0) logPress(owner, c);
  const Answer* a = owner.answerFor(behaviourOf(c));
  if (!a) return;
  if (const char* sound = clickSound(a->click)) audio_.playSE_ui(sound);
  step([&] { a->run(c); });
}

void MainGame::wheel(int steps) {
  if (!now_ || paused() || fading_ || steps == 0) return;
  gd_.logInput({InputWheel, steps});
  step([&] { now_->onWheel(steps); });
}

void MainGame::advance(double dt) {
  step([&] { tick(dt); });
}

void MainGame::tick(double dt) {
  gd_.files().deliverSaveNews();
  gd_.logAdvance(dt);
  // The menu holds the game's clock too, so that auto mode does not play on behind it.
  if (!menu_) sched_.advance(dt);
  // Snapshot the screens: an animation's end may change pages or open and close overlays. The
  // clock runs at every input, so the snapshot is taken into the room of the last one.
  std::vector<ScreenObject*> screens = std::move(ticked_);
  screens.clear();
  if (lower_) screens.push_back(lower_.get());
  if (upper_) screens.push_back(upper_.get());
  for (auto& o : overlays_) screens.push_back(o.get());
  cover_.tick(dt, false);
  for (ScreenObject* s : screens) {
    if (livePage(s)) {
      s->screen.tick(dt, paused());
    } else if (liveOverlay(s)) {
      // The overlay that holds the pause is above it; the others stand still with the pages.
      const bool self = static_cast<Overlay*>(s)->pauses();
      s->screen.tick(dt, paused() && !self);
    }
  }
  ticked_ = std::move(screens);
  // End of the frame: what was freed during it goes now. A screen's going may free another, which
  // waits for the next frame; the lists keep their room for the next frame's.
  std::swap(dying_, goingPages_);
  std::swap(dyingOverlays_, goingOverlays_);
  goingOverlays_.clear();
  goingPages_.clear();
}

double MainGame::nextDue() const {
  if (!dying_.empty() || !dyingOverlays_.empty()) return 0;
  double best = menu_ ? -1 : sched_.nextDue();
  auto consider = [&best](double t) {
    if (t >= 0 && (best < 0 || t < best)) best = t;
  };
  consider(cover_.nextEnd(false));
  if (lower_) consider(lower_->screen.nextEnd(paused()));
  if (upper_) consider(upper_->screen.nextEnd(paused()));
  for (const auto& o : overlays_) consider(o->screen.nextEnd(paused() && !o->pauses()));
  return best;
}

MainGame::Layers MainGame::layers() {
  Layers l;
  l.lower = lower_.get();
  l.upper = upper_.get();
  l.upperShown = upperShown_;
  l.cover = &cover_;
  for (auto& o : overlays_) l.overlays.push_back(o.get());
  return l;
}

}  // namespace qq
