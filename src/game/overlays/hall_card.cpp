// Slot 25, the hall-of-fame card: every figure of one finished clan. Unlike the person card it
// does not pause the game.
#include <string>

#include "core/text.h"
#include "game/shell.h"

namespace qq {

namespace {

class HallCard : public Overlay {
 public:
  explicit HallCard(MainGame& g) : Overlay(g, "hall_card", false) {
    answer("back", Click::Soft, [this] { close(); });
    needs({"faming", "generations", "identity", "last", "name", "rank", "spnpc", "year"});
  }

  void showdata(int id) override {
    shell_.setMsg(this);
    gd_.LoadHistory();
    const HallEntry& h = gd_.history.at(static_cast<std::size_t>(id));
    screen.get("name").text = h.name;
    screen.get("last").text = std::to_string(h.last);
    screen.get("rank").text = h.rank;
    screen.get("spnpc").text = std::to_string(h.spnpc);
    screen.get("year").text = yearText(h.year);
    screen.get("generations").text = std::to_string(h.generations);
    screen.get("identity").text = h.identity;
    screen.get("faming").text = std::to_string(h.faming);
  }
};

}  // namespace

QQ_REGISTER_OVERLAY(Slot::HallCard, HallCard);

}  // namespace qq
