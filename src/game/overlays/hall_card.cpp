// Slot 25, the hall-of-fame card: every figure of one finished clan, and a button that plays the
// clan again where its closing save was kept. Unlike the person card it does not pause the game.
#include <filesystem>
#include <string>

#include "core/text.h"
#include "game/shell.h"

namespace qq {

namespace {

class HallCard : public Overlay {
 public:
  explicit HallCard(MainGame& g) : Overlay(g, "hall_card", false) {
    answer("back", Click::Soft, [this] { close(); });
    answer("watchAgain", Click::Firm, [this] { watch(); });
    needs({"faming", "generations", "identity", "last", "name", "rank", "spnpc", "year",
           "watchAgain", "_back"});
  }

  void showdata(int id) override {
    shell_.setMsg(this);
    gd_.files().readHistory(gd_.history);
    const HallEntry& h = gd_.history.at(static_cast<std::size_t>(id));
    screen.get("name").text = h.name;
    screen.get("last").text = std::to_string(h.last);
    screen.get("rank").text = h.rank;
    screen.get("spnpc").text = std::to_string(h.spnpc);
    screen.get("year").text = yearText(h.year);
    screen.get("generations").text = std::to_string(h.generations);
    screen.get("identity").text = h.identity;
    screen.get("faming").text = std::to_string(h.faming);
    replay_ = gd_.files().replayOf(h);
    std::error_code ec;
    const bool kept = !replay_.empty() && std::filesystem::is_regular_file(replay_, ec);
    // Without a kept save the card keeps its one button in the middle.
    screen.get("watchAgain").visible = kept;
    ui::Control& close = screen.get("_back");
    close.x = kept ? kCloseBeside : kCloseAlone;
  }

 private:
  static constexpr float kCloseAlone = 540;
  static constexpr float kCloseBeside = 660;

  void watch() {
    if (!shell_.platform().watch(replay_)) shell_.msg(kCannotWatch);
  }

  static constexpr const char* kCannotWatch = "这个家族无法重看";
  std::filesystem::path replay_;
};

}  // namespace

QQ_REGISTER_OVERLAY(Slot::HallCard, HallCard);

}  // namespace qq
