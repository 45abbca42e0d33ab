// The fast-forward settings (the pace of auto mode and the happenings that end a fast one) and the
// progress of an instant fast-forward: the year, how far the clan is on its way to the last year,
// and a button that stops it.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "game/fast_forward.h"
#include "game/life_accounts.h"
#include "game/shell.h"
#include "game/slot.h"
#include "ui/palette.h"

namespace qq {
namespace {

// The paces as the settings name them, slowest first.
std::string_view paceName(Pace p) {
  static constexpr std::array<std::string_view, kPaces> names = {"一倍", "两倍", "四倍", "瞬间"};
  return names[static_cast<std::size_t>(p)];
}

// The happenings as the settings name them, in the order of Happening.
std::string_view happeningName(Happening h) {
  static constexpr std::array<std::string_view, kHappenings> names = {
      "家主去世", "家主继任", "祭祖之年", "起兵之机", "战乱", "钱财见底"};
  return names[static_cast<std::size_t>(h)];
}

bool inYearChain(Slot s) {
  return std::find(kYearChain.begin(), kYearChain.end(), s) != kYearChain.end();
}

class FastForwardSettings : public Overlay {
 public:
  explicit FastForwardSettings(MainGame& g)
      : Overlay(g, "fast_forward", true), choice_(g.gd().fastForward) {
    answer("ffPace", Click::Soft, [this](ui::Control& c) {
      choice_.pace = static_cast<Pace>(std::clamp(c.field, 0, kPaces - 1));
      show();
    });
    answer("ffStop", Click::Soft, [this](ui::Control& c) {
      choice_.stopOn ^= bitOf(static_cast<Happening>(std::clamp(c.field, 0, kHappenings - 1)));
      show();
    });
    answer("ffStart", Click::Firm, [this] { begin(); });
    answer("back", Click::Soft, [this] { close(); });
    needs({"ffHint"});
    for (int i = 0; i < kPaces; ++i)
      screen.get("ffPace", i).text = std::string(paceName(static_cast<Pace>(i)));
    show();
  }

 private:
  void show() {
    for (int i = 0; i < kPaces; ++i) {
      ui::Control& c = screen.get("ffPace", i);
      c.pressed = static_cast<int>(choice_.pace) == i;
      c.color = c.pressed ? ui::palette::kSeal : ui::palette::kInk;
    }
    for (int i = 0; i < kHappenings; ++i) {
      ui::Control& c = screen.get("ffStop", i);
      const auto h = static_cast<Happening>(i);
      c.pressed = (choice_.stopOn & bitOf(h)) != 0;
      c.text = (c.pressed ? "● " : "○ ") + std::string(happeningName(h));
      c.color = c.pressed ? ui::palette::kSeal : ui::palette::kInk;
      // The one-second pace is the rules' own auto mode: it runs on through everything.
      c.disabled = !choice_.fast();
    }
    screen.get("ffHint").text = choice_.fast()
                                    ? "快进会在勾选的情形发生时停下，回到手动；祭祖与对话总会等你"
                                    : "一倍即原本的自动模式：每步一秒，不会自行停下";
  }

  void begin() {
    FastForward& ff = gd_.fastForward;
    ff.pace = choice_.pace;
    ff.stopOn = choice_.stopOn;
    close();
    Page* now = shell_.NowNode();
    if (!gd_.is_jump && now && inYearChain(now->slot)) {
      now->toggleAuto();
    } else {
      // Already running, or not on a year's page: the pace holds from the next step on.
      gd_.is_jump = true;
      watchFrom(gd_);
    }
    if (ff.pace == Pace::Instant && gd_.is_jump) shell_.showFastProgress();
  }

  FastForward choice_;
};

constexpr double kRefreshSeconds = 0.1;
constexpr float kBarWidth = 440;

class FastProgress : public Overlay {
 public:
  explicit FastProgress(MainGame& g) : Overlay(g, "fast_progress", false) {
    answer("ffHalt", Click::Firm, [this] { halt(); });
    needs({"ffYear", "ffBar"});
    refresh();
  }

 private:
  void refresh() {
    if (!gd_.is_jump || gd_.fastForward.pace != Pace::Instant) return close();
    const Slot s = shell_.slot();
    // Past the years (the end page, the title) it has nothing left to show; at the worship page,
    // which waits for the player, it stands aside.
    if (s != Slot::None && s != Slot::Worship && !inYearChain(s)) return close();
    const bool shown = s != Slot::Worship;
    for (ui::Control& c : screen.controls) c.visible = shown;
    const int year = gd_.FamilyData.year;
    screen.get("ffYear").text =
        year < 0 ? fmt::format("公元前 {} 年", -year) : fmt::format("公元 {} 年", year);
    const double done = static_cast<double>(year - kFoundingYear) / (kFinalYear - kFoundingYear);
    screen.get("ffBar").w = kBarWidth * static_cast<float>(std::clamp(done, 0.0, 1.0));
    waits.after(kRefreshSeconds, [this] { refresh(); });
  }

  void halt() {
    if (Page* now = shell_.NowNode(); now && inYearChain(now->slot) && gd_.is_jump)
      now->stopFastForward();
    else
      gd_.is_jump = false;
    close();
  }
};

}  // namespace

QQ_REGISTER_OVERLAY(Slot::FastForward, FastForwardSettings);
QQ_REGISTER_OVERLAY(Slot::FastProgress, FastProgress);

}  // namespace qq
