// The title page (slot 2): start or continue the game, delete the saved game, and the ways to the
// hall of fame, the achievements and the sound settings (the last two are the shell's own).
#include "core/text.h"
#include "game/shell.h"

namespace qq {
namespace {

class TitlePage : public Page {
 public:
  explicit TitlePage(MainGame& g) : Page(g, "title") {
    answer("YesData", Click::Firm, [this] { startGame(); });
    answer("del", Click::Soft, [this] { delGame(); });
    answer("FamilyRecord", Click::Soft, [this] { Viewhistory(); });
    answer("chengjiu", Click::Soft, [this] { shell_.PageNext(Slot::Achievements); });
    answer("sys", Click::Firm, [this] { shell_.PageNext(Slot::SoundSettings); });
    needs({"gameSubtitle", "gameTitle"});
  }

  void open() override {
    Page::open();
    const Texts& t = gd_.tables().texts;
    screen.get("gameTitle").text = t.title;
    screen.get("gameSubtitle").text = t.subtitle;
    // The clan in progress is named under the start button, so the player knows it continues.
    // The name is read from the save once per program run; later it is already in memory.
    if (gd_.FamilyData.savename.empty()) gd_._loaddata();
    showClan();
  }

 private:
  void startGame() {
    gd_._loaddata();
    // A game that stopped after its clan entered the hall of fame and before its save was closed
    // is finished: it is closed now instead of offered again.
    if (!gd_.FamilyData.savename.empty() && gd_.files().inHallOfFame(gd_.FamilyData.clanid)) {
      gd_.FamilyData.savename.clear();
      shell_.save();
    }
    if (gd_.FamilyData.savename.empty()) {
      gd_.beginClan(shell_.scheduler().now());
      shell_.showTalk("new01");
      waitTalkEnd([this] { shell_.PageNext(Slot::Surname); });
      return;
    }
    gd_.resumeClan(shell_.scheduler().now());
    gd_.files().readEvents(gd_.events);
    // Without its event targets (the file missing or set aside as damaged) the clan could meet no
    // keyword at all: it gets targets drawn afresh, as a new game would, and keeps its history.
    EventTargets& ev = gd_.events;
    if (ev.MYTargetData.empty() || ev.MYTargetData_wang.empty() || ev.MYTargetData_child.empty()) {
      ev.MYTargetData = gd_.openData(gd_.tables().TargetData);
      ev.MYTargetData_wang = gd_.openData(gd_.tables().TargetData_wang);
      ev.MYTargetData_child = gd_.openData(gd_.tables().TargetData_child);
      gd_.files().writeEvents(gd_.events);
    }
    shell_.audio().playBGM("start");
    shell_.PageNext(Slot::YearOpening);
  }

  void showClan() {
    const FamilyRecord& f = gd_.FamilyData;
    screen.get("clan").text =
        f.savename.empty() ? "" : "续写" + f.name + "氏家族 · " + yearText(f.year);
  }

  // A clan in progress is asked about first: deleting cannot be undone.
  void delGame() {
    if (gd_.FamilyData.savename.empty()) return deleted();
    shell_.confirm("删除存档后，" + gd_.FamilyData.name + "氏家族的历史无法找回。\n确定删除吗？",
                   "删除存档", [this] { deleted(); });
  }

  void deleted() {
    gd_.FamilyData.savename.clear();
    shell_.save();
    showClan();
    shell_.msg("可以开始抒写新家族历史了");
  }

  void Viewhistory() { shell_.PageNext(Slot::HallOfFame); }
};

}  // namespace

QQ_REGISTER_PAGE(Slot::Title, TitlePage);

}  // namespace qq
