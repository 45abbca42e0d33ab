// The player of the simulator: runs a game in auto mode and makes the moves auto mode leaves to
// the player (talks, message boxes, the founding pages, the worship page). Each slot's moves are a
// small policy class, so a page that offers new choices gets a policy of its own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim_session.h"

namespace qq::sim {

// Presses the n-th control of that name on the screen when the shell would take the press.
bool tryPress(MainGame& shell, ScreenObject& on, std::string_view name, int n = 0);
// Presses that control of the screen when the shell would take the press.
bool tryPress(MainGame& shell, ScreenObject& on, ui::Control& c);

class SlotPolicy {
 public:
  virtual ~SlotPolicy() = default;
  // Called when the game waits for the player on this page; returns whether a move was made.
  virtual bool act(MainGame& shell, Page& page) = 0;
};

// Passive leaves everything to auto mode; active plays every choice to win renown and rise;
// careful plays every choice for a long life.
enum class Style { Passive, Active, Careful };

// The policies of every slot for a style of play; `rising` false declines every rising. They are
// for the pages of one shell: a policy may keep what it judged of the page it acts on, known by
// the shell's page serial.
std::map<Slot, std::unique_ptr<SlotPolicy>> makePolicies(Style style, bool rising = true);

struct GameOptions {
  Style style = Style::Passive;
  bool rising = true;          // false: the rising is always declined
  bool check = false;          // invariants after every page change
  double hangSeconds = 10000;  // virtual seconds without a page change
  // Called at every page change with the slot opening; returning false ends the game there.
  std::function<bool(MainGame&, Slot slot)> watch;
  bool fromTitle = true;  // false: plays on from wherever the shell stands
};

struct GameResult {
  std::uint64_t seed = 0;
  EndCode end = EndCode::Playing;
  int last = 0;
  int year = 0;
  int generations = 0;
  int persons = 0;
  int max_members = 0;
  int faming = 0;
  int spnpc = 0;
  int royal_years = 0;  // years the clan's own dynasty lasted (0 when it never rose)
  std::array<std::int64_t, 4> renown{};
  std::string rank, identity;
  double wall_ms = 0;
  std::vector<std::string> messages;  // the message boxes the player closed, in order
  std::string problem;                // empty when the game reached its end page
  bool ok() const { return problem.empty(); }
};

// The player's move when the game waits for one: a talk clicked on, the topmost message box
// closed, or the move of the page's policy. False when nothing waits for the player (a timer or an
// animation is still due) or the bot has no move. The window's auto player calls this.
bool playerMove(MainGame& shell, const std::map<Slot, std::unique_ptr<SlotPolicy>>& policies);

// Plays one game from the title page (or from where it stands) to the end page.
GameResult playGame(Session& s, std::uint64_t seed, const GameOptions& opt);

}  // namespace qq::sim
