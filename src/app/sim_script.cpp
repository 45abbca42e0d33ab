/*
 * Drives a live game session from a text script. Each line is one command, which looks up a
 * control on the screens now open, sends the shell a press, a key or pointer input, moves the
 * clock, edits the family record, or prints the state as JSON. The helpers report failure by
 * throwing, and the command loop turns that into one message with the line number and stops.
 * Presses, pointer input, keys and typed text are followed by a clock step of zero, so the shell
 * gets a turn before the next command looks at the screen.
 */
#include "app/sim_script.h"

#include <fmt/format.h>

#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "front/offscreen.h"
#include "game/record_json.h"
#include "ui/canvas.h"

namespace qq::sim {

namespace {

using nlohmann::ordered_json;

// Carries a message for the script's writer. The command loop catches it as a std::exception, so
// it needs no handling in the helpers.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// later. The last return covers a value outside the enum.
const char* kindName(ui::Kind k) {
  switch (k) {
    case ui::Kind::Button:
      return "button";
    case ui::Kind::Toggle:
      return "toggle";
    case ui::Kind::ImageButton:
      return "image_button";
    case ui::Kind::Label:
      return "label";
    case ui::Kind::RichLabel:
      return "rich_label";
    case ui::Kind::Picture:
      return "picture";
    case ui::Kind::Lines:
      return "lines";
    case ui::Kind::Panel:
      return "panel";
    case ui::Kind::Canvas:
      return "canvas";
  }
  return "label";
}

// Alpha is written only when the colour is not opaque: 255, 128, 0 gives "#FF8000", and with alpha
// 128 it gives "#FF800080".
std::string colorText(ui::Color c) {
  return c.a == 255 ? fmt::format("#{:02X}{:02X}{:02X}", c.r, c.g, c.b)
                    : fmt::format("#{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a);
}

// A canvas as the player sees it: where the view stands and the texts of the boxes in it.
ordered_json canvasOf(const ui::Control& c) {
  // Dereferences the control's canvas unchecked, so the caller must make sure there is one.
  const ui::Canvas& cv = *c.canvas;
  const ui::CanvasView& v = cv.view;
  std::vector<std::uint32_t> boxes, lines;
  // The control's size is in pixels and the view's corner in canvas units, hence the division by
  // the zoom: a control 800 wide at zoom 2 shows 400 units from v.x on. The lines found are not
  // reported.
  cv.query(v.x, v.y, v.x + c.w / v.zoom, v.y + c.h / v.zoom, boxes, lines);
  ordered_json shown = ordered_json::array();
  for (std::uint32_t i : boxes)
    if (!cv.boxes[i].text.empty()) shown.push_back(cv.boxes[i].text);
  ordered_json marked = ordered_json::array();
  // Rings hold box indices, and one past the end of the boxes is skipped. Unlike the shown texts,
  // an empty text stays in this list.
  for (std::uint32_t i : cv.rings)
    if (i < cv.boxes.size()) marked.push_back(cv.boxes[i].text);
  return {{"x", v.x},       {"y", v.y},
          {"zoom", v.zoom}, {"boxes", cv.boxes.size()},
          {"shown", shown}, {"marks", cv.marks.size()},
          {"rings", marked}};
}

ordered_json controlsOf(const ui::Screen& s) {
  ordered_json list = ordered_json::array();
  for (const ui::Control& c : s.controls) {
    ordered_json one = {{"name", c.name},
                        {"kind", kindName(c.kind)},
                        {"text", c.text},
                        {"visible", c.visible},
                        {"disabled", c.disabled},
                        {"pressed", c.pressed},
                        {"color", colorText(c.color)},
                        {"picture", c.picture}};
    if (c.kind == ui::Kind::Canvas && c.canvas) one["canvas"] = canvasOf(c);
    list.push_back(std::move(one));
  }
  return list;
}

// Time moves on by `seconds`, stepping through every wait and animation end on the way.
void waitFor(MainGame& shell, double seconds) {
  double left = seconds;
  // A due time of 0 uses up none of the wait, so something that keeps falling due at once would
  // loop forever. The cap turns that into an error.
  for (long steps = 0; steps < 10'000'000; ++steps) {
    const double due = shell.nextDue();
    // With 5 seconds to wait and events due after 2, 2 and 3, the clock steps 2, 2 and then the 1
    // left. An event due exactly at the end is still played, as the test is strict.
    if (due < 0 || due > left) {
      shell.advance(left);
      return;
    }
    shell.advance(due);
    left -= due;
  }
  throw ScriptError("time stands still: something keeps falling due at once");
}

void until(MainGame& shell, int slot, double maxSeconds) {
  double spent = 0;
  for (long steps = 0; steps < 10'000'000; ++steps) {
    // Tested before the clock moves, so a slot already reached costs no time.
    if (slotNumber(shell.slot()) == slot) return;
    const double due = shell.nextDue();
    if (due < 0)
      throw ScriptError(fmt::format("slot {} never comes: nothing more happens at slot {}", slot,
                                    slotNumber(shell.slot())));
    // Checked before the step, so the clock never passes the limit: with a limit of 10, 8 spent
    // and 3 more due, it fails with the clock still at 8.
    if (spent + due > maxSeconds)
      throw ScriptError(fmt::format("slot {} did not come within {} s (now slot {})", slot,
                                    maxSeconds, slotNumber(shell.slot())));
    shell.advance(due);
    spent += due;
  }
  throw ScriptError("time stands still: something keeps falling due at once");
}

// The screen a press of that name reaches: the topmost one that has the control.
std::pair<ScreenObject*, ui::Control*> findControl(MainGame& shell, const std::string& name,
                                                   int n) {
  auto l = shell.layers();
  std::vector<ScreenObject*> order(l.overlays.rbegin(), l.overlays.rend());
  if (l.upper) order.push_back(l.upper);
  if (l.lower) order.push_back(l.lower);
  // The number n applies within each screen, not across them: a screen that lacks that control is
  // passed over for the one beneath.
  for (ScreenObject* o : order)
    if (ui::Control* c = o->screen.find(name, n)) return {o, c};
  return {nullptr, nullptr};
}

void press(MainGame& shell, const std::string& name, int n) {
  auto [owner, c] = findControl(shell, name, n);
  if (!c) throw ScriptError(fmt::format("no control \"{}\" #{} on the screen", name, n));
  // Hidden and disabled get messages of their own; the shell's own refusal comes last and names a
  // fade or a pause if one is on.
  if (!c->visible) throw ScriptError(fmt::format("control \"{}\" is hidden", name));
  if (c->disabled) throw ScriptError(fmt::format("control \"{}\" is disabled", name));
  if (!shell.accepts(*owner, *c))
    throw ScriptError(fmt::format("the shell refuses a press of \"{}\" now{}", name,
                                  shell.fading()   ? " (a fade runs)"
                                  : shell.paused() ? " (paused)"
                                                   : ""));
  shell.press(*owner, *c);
  shell.advance(0);
}

// Pointer input over a canvas control, at a point in the control's own pixels.
void pointAt(MainGame& shell, const std::string& name, const ui::PointerInput& in) {
  auto [owner, c] = findControl(shell, name, 0);
  if (!c || c->kind != ui::Kind::Canvas)
    throw ScriptError(fmt::format("no canvas \"{}\" on the screen", name));
  if (!shell.accepts(*owner, *c))
    throw ScriptError(fmt::format("the shell refuses pointer input on \"{}\" now", name));
  shell.pointer(*owner, *c, in);
  shell.advance(0);
}

void clickThroughTalk(MainGame& shell) {
  if (!shell.Talk()) throw ScriptError("no talk is open");
  // The talk is fetched anew each round, because a press may close it or put another in its place.
  for (int presses = 0; shell.Talk(); ++presses) {
    if (presses > 10000) throw ScriptError("the talk never ends");
    Overlay* t = shell.Talk();
    ui::Control* bt = t->screen.find("talkBT");
    if (!bt || !shell.accepts(*t, *bt)) throw ScriptError("the talk takes no press");
    shell.press(*t, *bt);
    shell.advance(0);
  }
}

void setField(GameData& gd, const std::string& pointer, const std::string& value) {
  ordered_json j = toJson(gd.FamilyData);
  try {
    // The value must be JSON, so a text needs its quotes: set /savename "abc". The space before it
    // does no harm to the parser.
    j[ordered_json::json_pointer(pointer)] = ordered_json::parse(value);
  } catch (const nlohmann::json::exception& e) {
    throw ScriptError(fmt::format("set {}: {}", pointer, e.what()));
  }
  // Read into a copy, so a value the record refuses leaves the live game as it was.
  FamilyRecord rec = gd.FamilyData;
  std::string why;
  if (!fromJson(j, rec, &why)) throw ScriptError(fmt::format("set {}: {}", pointer, why));
  gd.FamilyData = std::move(rec);
  // The whole record has just been replaced, so the index must be built again to match it.
  gd.rebuildNameIndex();
}

void shot(MainGame& shell, const std::filesystem::path& resDir, const std::string& file) {
  std::string why;
  if (!renderShot(shell, resDir, file, &why)) throw ScriptError("shot: " + why);
}

}  // namespace

ordered_json dumpScreen(MainGame& shell) {
  auto l = shell.layers();
  // Only one page is listed, the upper one if there is one; with no page at all the name and the
  // controls are empty.
  Page* page = l.upper ? l.upper : l.lower;
  ordered_json overlays = ordered_json::array();
  for (Overlay* o : l.overlays)
    overlays.push_back(
        {{"slot", slotNumber(o->slot)}, {"name", o->layout}, {"controls", controlsOf(o->screen)}});
  return {{"slot", slotNumber(shell.slot())},
          {"page", page ? page->layout : ""},
          {"paused", shell.paused()},
          {"overlays", overlays},
          {"controls", page ? controlsOf(page->screen) : ordered_json::array()}};
}

// Commands run in order up to the first failure, which gives 1; what earlier lines did to the
// session stays done.
int runScript(std::istream& in, Session& s, const std::filesystem::path& resDir, std::ostream& out,
              std::ostream& err) {
  MainGame& shell = s.shell;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Blank lines and comments still count in the numbering, so an error names the line as an
    // editor shows it. The \r lets files with Windows line ends pass.
    if (const auto first = line.find_first_not_of(" \t\r");
        first == std::string::npos || line[first] == '#')
      continue;
    std::istringstream words(line);
    std::string cmd;
    words >> cmd;
    try {
      // Reads the next word into a variable of whatever type the command wants; a missing word and
      // one that does not convert give the same error.
      auto need = [&](auto& v, const char* what) {
        if (!(words >> v)) throw ScriptError(fmt::format("{} needs {}", cmd, what));
      };
      if (cmd == "press") {
        std::string name;
        int n = 0;
        need(name, "a control name");
        if (!(words >> n)) n = 0;
        press(shell, name, n);
      } else if (cmd == "tap" || cmd == "drag" || cmd == "wheel") {
        std::string name;
        ui::PointerInput in;
        need(name, "a canvas name");
        if (cmd == "tap") {
          in.kind = ui::PointerInput::Click;
          need(in.x, "x");
          need(in.y, "y");
        } else if (cmd == "drag") {
          in.kind = ui::PointerInput::Drag;
          need(in.dx, "dx");
          need(in.dy, "dy");
        } else {
          in.kind = ui::PointerInput::Wheel;
          need(in.x, "x");
          need(in.y, "y");
          need(in.steps, "steps");
        }
        pointAt(shell, name, in);
      } else if (cmd == "key") {
        // As the window does: the page's own key first, then Esc's and Enter's common meaning.
        std::string name;
        need(name, "a key name");
        // Esc is kept from the page's own keys, while Enter goes to the page first and then also
        // counts as Confirm.
        if (name != "esc") shell.pageKey(name);
        if (name == "esc") shell.key(Key::Escape);
        if (name == "enter") shell.key(Key::Confirm);
        shell.advance(0);
      } else if (cmd == "type") {
        std::string typed;
        // Reads a single word, so the text ends at the first space.
        need(typed, "text");
        shell.text(typed);
        shell.advance(0);
      } else if (cmd == "talk") {
        clickThroughTalk(shell);
      } else if (cmd == "wait") {
        double sec = 0;
        need(sec, "seconds");
        waitFor(shell, sec);
      } else if (cmd == "until") {
        int slot = 0;
        double sec = 600;
        need(slot, "a slot");
        // A failed conversion writes 0 into the variable, so the default has to be set again.
        if (!(words >> sec)) sec = 600;
        until(shell, slot, sec);
      } else if (cmd == "set") {
        std::string pointer, rest;
        need(pointer, "a JSON pointer");
        // Takes the rest of the line whole, so the JSON value may contain spaces.
        std::getline(words, rest);
        setField(s.gd, pointer, rest);
      } else if (cmd == "dump") {
        // Printed without indentation, so each dump is one line of output.
        out << dumpScreen(shell).dump() << '\n';
      } else if (cmd == "record") {
        out << toJson(s.gd.FamilyData).dump() << '\n';
      } else if (cmd == "shot") {
        std::string file;
        need(file, "a file name");
        shot(shell, resDir, file);
      } else {
        throw ScriptError("unknown command \"" + cmd + "\"");
      }
    } catch (const std::exception& e) {
      err << "line " << number << ": " << e.what() << '\n';
      return 1;
    }
  }
  return 0;
}

}  // namespace qq::sim
