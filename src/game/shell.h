// The shell: shows one page at a time from the slot templates, changes pages on request, keeps the
// overlays above the pages, forwards button presses to the page that is current, and runs the
// virtual clock. Drawing is somebody else's: the front end reads `layers()` and calls `press`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/scheduler.h"
#include "game/game_data.h"
#include "game/services.h"
#include "game/slot.h"
#include "ui/control.h"
#include "ui/layout.h"

namespace qq {

class MainGame;
struct Moment;

// The keys the game answers besides clicks.
enum class Key {
  Escape,   // Esc
  Confirm,  // Space and Enter
};

// The shared stepper: "last" and "next" buttons over a clamped value.
struct Stepper {
  int value = 1;
  int min_value = 1;
  int max_value = 1;
};

// The sound a button makes when a press reaches it, before it acts.
enum class Click { None, Soft, Firm, Reply };

// The effect name of a click, or nullptr for none.
const char* clickSound(Click c);

// One thing a screen answers: the behaviour a button names in its layout (its name when the
// layout gives none), the click, and what the press does with the button pressed.
struct Answer {
  std::string_view behaviour;
  Click click = Click::None;
  std::function<void(ui::Control&)> run;
};

// What a screen answers and the controls it needs besides. Screens are made at nearly every press,
// so each takes the lists the screens before it gave back to the shell, emptied but with their
// room.
struct ScreenLists {
  std::vector<Answer> answers;
  std::vector<std::string_view> needed;
};

// Common ground of pages and overlays: a screen made from a layout template, the waits that belong
// to it, and what it answers.
class ScreenObject {
 public:
  ScreenObject(MainGame& shell, const std::string& layout);
  virtual ~ScreenObject();
  ScreenObject(const ScreenObject&) = delete;
  ScreenObject& operator=(const ScreenObject&) = delete;

  // The pointer clicked, dragged or turned the wheel over canvas control `c` of this screen.
  virtual void pointer(ui::Control& c, const ui::PointerInput& in) {
    (void)c;
    (void)in;
  }
  // Every behaviour the screen answers, in the order its constructor declared them.
  const std::vector<Answer>& answers() const { return lists_.answers; }
  const Answer* answerFor(std::string_view behaviour) const;
  // The controls its code reaches by name besides the buttons it answers.
  const std::vector<std::string_view>& needed() const { return lists_.needed; }

 private:
  ui::Layouts::Template& template_;  // its screen goes back there with it

 public:
  const std::string layout;  // the template it was made from
  Slot slot = Slot::None;    // the slot it was created for
  ui::Screen screen;
  Waits waits;

 protected:
  // Declares a behaviour; `run` takes the control pressed or nothing. Constructors only: the
  // start-up check builds every screen once and reads what it declared.
  template <class F>
  void answer(std::string_view behaviour, Click click, F&& run) {
    if constexpr (std::is_invocable_v<F&, ui::Control&>) {
      lists_.answers.push_back({behaviour, click, std::forward<F>(run)});
    } else {
      lists_.answers.push_back(
          {behaviour, click, [f = std::forward<F>(run)](ui::Control&) { f(); }});
    }
  }
  void needs(std::initializer_list<std::string_view> controls) {
    lists_.needed.insert(lists_.needed.end(), controls.begin(), controls.end());
  }

  MainGame& shell_;
  GameData& gd_;

 private:
  ScreenLists lists_;
};

class Page : public ScreenObject {
 public:
  using ScreenObject::ScreenObject;

  // The page's opening steps, run once right after it is created. Pages register themselves as
  // the current one here (the base does it).
  virtual void open();
  virtual void next() {}
  virtual void back() {}
  virtual void choiceBT_changeValue(int value) { (void)value; }
  // A key the page may answer: "+", "-", "left", "right", "up", "down", "enter", "backspace",
  // "home".
  virtual void key(std::string_view name) { (void)name; }
  // Text the player typed (UTF-8, after any input method).
  virtual void text(std::string_view typed) { (void)typed; }
  // Wheel steps (positive towards the reader, as the wheel pulled back) anywhere but over a canvas,
  // for the current page while nothing holds the pause.
  virtual void onWheel(int steps) { (void)steps; }

  // The auto-mode wait: in auto mode, one second from now, next().
  void jump_check();
  // Switches auto mode and shows or hides the next, dream and family buttons to match.
  void toggleAuto();
  // Ends a fast-forward on this page: manual mode, with the buttons shown as the toggle shows them.
  void stopFastForward();
  // For a page that waits for the player without the auto wait: ends a fast-forward when a
  // ticked happening was reported.
  void fastForwardCheck();

  std::optional<Stepper> stepper;

  // Runs `fn` when the talk that is open ends, unless this page is gone by then.
  void waitTalkEnd(std::function<void()> fn);

 protected:
  // The answers many pages share: their next and back buttons, the auto-mode toggle, the stepper's
  // two buttons, and the way back to the title.
  void answerNext() {
    answer("next", Click::Soft, [this] { next(); });
  }
  void answerBack() {
    answer("back", Click::Soft, [this] { back(); });
  }
  void answerAutoMode();
  // The fast-forward button beside the toggle: opens the pace and the happenings to stop on.
  void answerFastForward();
  void answerStepper();
  void answerBackTitle();
  // Replaces the template row `name` with a column of its copies, one a section: each shows the
  // section's heading and carries its index in `field`. The sections can change in number without
  // touching the layout.
  void growSectionColumn(const std::string& name, const std::vector<TextSection>& sections);

 private:
  void showMode();
  void fastStep();
};

class Overlay : public ScreenObject {
 public:
  // `pauses`: holds the game-wide pause while open (talk, message box, person card).
  Overlay(MainGame& shell, const std::string& layout, bool pauses);
  bool pauses() const { return pauses_; }
  // Entry operations the shell calls right after creating the overlay: the talk id, the message
  // box's or the notice's text (`start`); the person id or hall-of-fame position of a card
  // (`showdata`).
  virtual void start(const std::string& arg) { (void)arg; }
  virtual void showdata(int num) { (void)num; }
  // Removes this overlay at the end of the frame, releasing its pause.
  void close();

 private:
  bool pauses_;
};

using PageFactory = std::function<std::unique_ptr<Page>(MainGame&)>;
using OverlayFactory = std::function<std::unique_ptr<Overlay>(MainGame&)>;

// Pages and overlays register themselves by slot from their own source files. A higher priority
// wins, so a test can put a probe page in the slot of a real one.
struct SlotRegistry {
  static void page(Slot slot, PageFactory f, int priority = 1);
  static void overlay(Slot slot, OverlayFactory f, int priority = 1);
  // Good until that slot is registered again.
  static const PageFactory& pageFor(Slot slot);
  static const OverlayFactory& overlayFor(Slot slot);
  static std::vector<Slot> pageSlots();
  static std::vector<Slot> overlaySlots();
};

#define QQ_CONCAT2(a, b) a##b
#define QQ_CONCAT(a, b) QQ_CONCAT2(a, b)
#define QQ_REGISTER_PAGE(slot, Type)                                                   \
  static const bool QQ_CONCAT(qq_page_reg_, __LINE__) =                                \
      (::qq::SlotRegistry::page(slot,                                                  \
                                [](::qq::MainGame& g) -> std::unique_ptr<::qq::Page> { \
                                  return std::make_unique<Type>(g);                    \
                                }),                                                    \
       true)
#define QQ_REGISTER_OVERLAY(slot, Type)                                                      \
  static const bool QQ_CONCAT(qq_ovl_reg_, __LINE__) =                                       \
      (::qq::SlotRegistry::overlay(slot,                                                     \
                                   [](::qq::MainGame& g) -> std::unique_ptr<::qq::Overlay> { \
                                     return std::make_unique<Type>(g);                       \
                                   }),                                                       \
       true)

// Builds every page and overlay once, without opening it, and lists what its layout lacks: a
// layout that does not load, a button whose behaviour its screen does not answer, a behaviour
// answered that no button of the layout names, a control the screen needs that is missing. Each
// line names the layout file and the control. Empty when every screen can be played.
std::vector<std::string> checkScreens(GameData& gd, AudioOut& audio, Platform& platform,
                                      ui::Layouts& layouts);

// The message-box and notice service the game state is built with. The state object exists before
// the shell, so this forwards to the shell once there is one and drops the messages before.
class ShellNotifier : public Notifier {
 public:
  MainGame* shell = nullptr;
  void msg(const std::string& text) override;
  void danmu(const std::string& text) override;
};

class MainGame : public Notifier {
 public:
  MainGame(GameData& gd, AudioOut& audio, Platform& platform, ui::Layouts& layouts,
           Scheduler& sched);
  ~MainGame() override;

  // Shows the agreement screen, where the program begins; no music yet.
  void boot();
  // Plays "bgm" and shows the title page in the lower layer, without a fade.
  void start();

  void PageNext(Slot to);
  void TurnTO(Slot to);
  void showTalk(const std::string& num);
  void talkEnd();
  void showData(int num);
  void showhistory(int num);
  // The card of a death, an expulsion or the end of the line, over the page. `then` runs once it
  // closes (by the player, or by itself in auto mode) while the page that asked is still shown.
  void showMoment(const Moment& m, std::function<void()> then);
  void msg(const std::string& text) override;
  void danmu(const std::string& text) override;
  // A question with a yes button named `yes` and 取消: `onYes` runs only after the yes press.
  void confirm(const std::string& text, const std::string& yes, std::function<void()> onYes);
  // The question's answer, from its overlay: runs the yes action once, or drops it.
  void answer(bool yes);

  // The page that is current, or nullptr (during a fade, or on the sound settings page).
  Page* NowNode() const { return now_; }
  void setNowNode(Page* p) { now_ = p; }
  Slot slot() const { return slot_; }  // slot of the page alive, None during a fade
  // Counts the pages created so far: a change of it is a page change.
  std::uint64_t pageSerial() const { return pageSerial_; }
  // Counts the inputs handled so far (presses, keys, text, pointer moves, clock steps), each
  // with the one save it made, if any.
  std::uint64_t inputs() const { return inputs_; }
  // Called at every page change, once the new page is in its layer and before it opens (the
  // simulator's checks and watchers).
  std::function<void(Slot slot)> onPageChange;

  // A click on a control of a page or an overlay. Ignored where the rules say input does not reach.
  void press(ScreenObject& owner, ui::Control& c);
  // Esc closes the menu, skips a talk to its end, closes the topmost message box or card, or
  // else opens the menu over an in-game page. Space and Enter press the talk's, the message box's
  // or the page's next button, whichever is on top and takes a press. Nothing during a fade.
  void key(Key k);
  // Opens the menu (continue, sound, back to the title, quit) over the page; it pauses the game,
  // the auto-mode waits included. Does nothing while it is open or where it has no place.
  void openMenu();
  // Opens the fast-forward settings over the page (they hold the pause), or the progress of an
  // instant one (it does not).
  void showFastForward();
  void showFastProgress();
  // An instant fast-forward is running and nothing holds it: the window runs ticks of the clock
  // as fast as it can instead of in real time.
  bool racing() const;
  // Whether a click on this control would reach it now (the front end greys nothing by it; the
  // driver refuses such presses).
  bool accepts(const ScreenObject& owner, const ui::Control& c) const;
  // The screen a recorded press names: page layer 0 (lower) or 1 (upper) holding that slot, or
  // layer 2, the nth open overlay of that slot. Nullptr when there is none.
  ScreenObject* pressTarget(int layer, Slot slot, int nth);
  // Pointer input over a canvas control, where a press would reach it.
  void pointer(ScreenObject& owner, ui::Control& c, const ui::PointerInput& in);
  // A page's own keys (see Page::key) and typed text go to the current page while nothing holds
  // the game paused.
  void pageKey(std::string_view name);
  void text(std::string_view typed);

  // A wheel turn away from any canvas, for the current page while nothing holds the pause.
  void wheel(int steps);

  // Moves virtual time on: timers, animations, then the frees of the frame.
  void advance(double dt);
  // Time until something is due (timer or animation end), negative when nothing is pending.
  double nextDue() const;
  bool paused() const { return pauseCount_ > 0; }
  int pauseCount() const { return pauseCount_; }
  bool fading() const { return fading_; }
  // The slot a fade is leading to, None when none plays: what the front end may prepare for.
  Slot comingSlot() const { return fading_ ? coming_ : Slot::None; }

  struct Layers {
    Page* lower = nullptr;
    Page* upper = nullptr;
    bool upperShown = false;
    ui::Screen* cover = nullptr;     // shown during the fade
    std::vector<Overlay*> overlays;  // bottom to top
  };
  Layers layers();

  GameData& gd() { return gd_; }
  AudioOut& audio() { return audio_; }
  Platform& platform() { return platform_; }
  ui::Layouts& layouts() { return layouts_; }
  Scheduler& scheduler() { return sched_; }
  Overlay* Talk() const { return talk_; }
  Overlay* Msg() const { return msgBox_; }
  Overlay* Menu() const { return menu_; }

  // Called by pages after every state-changing step; the record is written once the input that
  // made the step is handled.
  void save() { gd_.requestSave(); }

  // Internal: overlays register and release through these.
  void setTalk(Overlay* t) { talk_ = t; }
  void setMsg(Overlay* m) { msgBox_ = m; }
  void setMenu(Overlay* m) { menu_ = m; }
  void releaseOverlay(Overlay* o);
  void addTalkWaiter(Scheduler::OwnerId owner, std::function<void()> fn);
  // Internal: screens take their lists here and give them back when they go.
  ScreenLists takeScreenLists();
  void giveBack(ScreenLists&& lists);

 private:
  void freePages();
  void tick(double dt);
  void createPage(Slot slot, bool upper);
  void logPress(const ScreenObject& owner, const ui::Control& c);
  void keyAction(Key k);
  Overlay* addOverlay(Slot slot);
  bool livePage(const ScreenObject* o) const;
  bool liveOverlay(const ScreenObject* o) const;
  const Overlay* topPausing() const;
  // Runs one input of the player or the clock: whatever it changed is saved once, at its end.
  template <class F>
  void step(F&& handle) {
    ++stepDepth_;
    try {
      handle();
    } catch (...) {
      --stepDepth_;
      throw;
    }
    if (--stepDepth_ > 0) return;
    gd_.finishStep();
    ++inputs_;
  }

  GameData& gd_;
  AudioOut& audio_;
  Platform& platform_;
  ui::Layouts& layouts_;
  Scheduler& sched_;

  std::unique_ptr<Page> lower_, upper_;
  bool upperShown_ = false;
  std::vector<std::unique_ptr<Page>> dying_;
  std::vector<std::unique_ptr<Overlay>> overlays_;
  std::vector<std::unique_ptr<Overlay>> dyingOverlays_;
  // Room for the clock's work at every tick: the screens it ticks and those it frees.
  std::vector<ScreenObject*> ticked_;
  std::vector<std::unique_ptr<Page>> goingPages_;
  std::vector<std::unique_ptr<Overlay>> goingOverlays_;
  ui::Screen cover_;
  Page* now_ = nullptr;
  Overlay* talk_ = nullptr;
  Overlay* msgBox_ = nullptr;
  Overlay* menu_ = nullptr;
  std::function<void()> onYes_;
  Slot slot_ = Slot::None;
  int keyDepth_ = 0;  // inside a key's action: its presses are the key's, not recorded again
  std::uint64_t pageSerial_ = 0;
  std::uint64_t inputs_ = 0;
  int pauseCount_ = 0;
  int stepDepth_ = 0;  // inputs being handled: one may lead to another (a key presses a button)
  bool fading_ = false;
  Slot coming_ = Slot::None;
  std::vector<std::pair<Scheduler::OwnerId, std::function<void()>>> talkWaiters_;
  std::vector<ScreenLists> spareLists_;
};

}  // namespace qq
