// The card of a moment: a member's portrait with the fate and the age and the chronicle line of
// it, or, when the line of heads breaks, the last head and why nobody can follow. It holds the
// game's pause like a message box; in auto mode it closes itself once it has been read.
#include <fmt/format.h>

#include <string>
#include <utility>

#include "game/overlays/moment_card.h"

#include "game/face_widget.h"
#include "game/moment.h"
#include "game/shell.h"

namespace qq {

std::string noHeirReason(const Succession& s, const std::string& clan) {
  const std::string who =
      s.living == 0
          ? std::string("族中已无一人在世")
          : fmt::format("族中尚有 {} 人，却没有一位年不过 {} 岁的{}姓子孙可以继承家主之位",
                        s.living, kMaxHeirAge, clan);
  return fmt::format("{}；从分家过继需要香火 {}，家中只有 {}。家族至此断绝。", who, s.cost,
                     s.honor);
}

namespace {

constexpr double kAutoSeconds = 2.5;

class MomentCard : public Overlay {
 public:
  explicit MomentCard(MainGame& g) : Overlay(g, "moment_card", true) {
    answer("msgBT", Click::Soft, [this] { finish(); });
    needs({"name", "fate", "age", "headNote", "chronicleCap", "chronicle"});
  }

  void show(const Moment& m, std::function<void()> then) {
    shell_.setMsg(this);
    then_ = std::move(then);
    serial_ = shell_.pageSerial();
    const Person& p = gd_.npc(m.person);
    face_.changeFace(gd_, m.person);
    screen.get("name").text = p.family + p.name;
    switch (m.kind) {
      case MomentKind::Died:
      case MomentKind::Expelled: {
        const bool died = m.kind == MomentKind::Died;
        screen.get("fate").text = p.state;
        screen.get("age").text = (died ? "享年 " : "时年 ") + std::to_string(p.age) + " 岁";
        screen.get("headNote").text = !m.head ? ""
                                      : died  ? "家主离世，族中须另立家主。"
                                              : "家主离开了家族，族中须另立家主。";
        screen.get("chronicleCap").text = "家史所载";
        screen.get("chronicle").text = lastLineOf(gd_, m.person);
        if (!m.sounded) shell_.audio().playSE_fx(died ? "effect1" : "BookOpen");
        break;
      }
      case MomentKind::NoHeir: {
        const FamilyRecord& f = gd_.FamilyData;
        screen.get("fate").text = "后继无人";
        screen.get("age").text = f.name + "氏传承 " + std::to_string(f.last) + " 年，历 " +
                                 std::to_string(f.generations) + " 代家主";
        screen.get("headNote").text = "";
        screen.get("chronicleCap").text = "断绝之由";
        screen.get("chronicle").text = noHeirReason(m.succession, f.name);
        if (!m.sounded) shell_.audio().playSE_fx("effect1");
        break;
      }
    }
    if (gd_.is_jump) waits.after(kAutoSeconds, [this] { finish(); });
  }

 private:
  // The page beneath goes on only if it is still the one that asked for the card.
  void finish() {
    close();
    auto then = std::move(then_);
    then_ = nullptr;
    if (then && shell_.pageSerial() == serial_) then();
  }

  Face face_{screen, "moment_face_", "face_area"};
  std::function<void()> then_;
  std::uint64_t serial_ = 0;
};

}  // namespace

void MainGame::showMoment(const Moment& m, std::function<void()> then) {
  Overlay* o = addOverlay(Slot::Moment);
  if (auto* card = dynamic_cast<MomentCard*>(o)) return card->show(m, std::move(then));
  if (then) then();
}

QQ_REGISTER_OVERLAY(Slot::Moment, MomentCard);

}  // namespace qq
