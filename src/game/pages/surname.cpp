// Slot 4: the first page of a new game. Ten surnames to choose from; the chosen one names the clan,
// and the page writes the clan book's title and the day it was begun before the precepts follow.
#include <array>
#include <string>

#include "core/text.h"
#include "game/shell.h"

namespace qq {

namespace {

constexpr int kNames = 10;
constexpr int kNone = -99;
constexpr double kBookOpens = 1.0;  // length of "pagein": the clan book rising onto the page

class SurnamePage : public Page {
 public:
  explicit SurnamePage(MainGame& g) : Page(g, "surname") {
    answer("NameBT", Click::Soft, [this](ui::Control& c) {
      choiceNum_ = c.field;
      clear_all();
      // clear_all released every button, this one included; the chosen one stays down, in the
      // seal's red, and is named under the panel.
      ui::Control& chosen = screen.get("NameBT", c.field);
      chosen.pressed = true;
      chosen.style = "seal";
      screen.get("chosen").text = "所选姓氏：" + chosen.text;
    });
    answer("re_choice_family", Click::Soft, [this] {
      clear_all();
      rand_family();
    });
    answer("yes_choice_family", Click::Firm, [this] {
      if (choiceNum_ == kNone)
        shell_.msg("我的家族到底叫什么呢……似乎还没做出选择");
      else
        create_family();
    });
    needs({"book", "chosen", "name", "year"});
  }

  void open() override {
    Page::open();
    rand_family();
  }

 private:
  void rand_family() {
    choiceNum_ = kNone;
    for (int i = 0; i < kNames; ++i) {
      names_[static_cast<std::size_t>(i)] = gd_.FamilyNames.randFamily(gd_.rng());
      screen.get("NameBT", i).text = names_[static_cast<std::size_t>(i)];
    }
  }

  void clear_all() {
    shell_.audio().playSE_ui("zhi2");
    for (int i = 0; i < kNames; ++i) {
      screen.get("NameBT", i).pressed = false;
      screen.get("NameBT", i).style.clear();
    }
    screen.get("chosen").text.clear();
  }

  void create_family() {
    for (int i = 0; i < kNames; ++i) screen.get("NameBT", i).visible = false;
    for (const char* n : {"nameBT", "re_choice_family", "yes_choice_family", "hint", "chosen"})
      screen.get(n).visible = false;
    screen.get("book").visible = true;
    ui::Animation pagein;
    pagein.name = "pagein";
    pagein.duration = kBookOpens;
    pagein.apply = [this](double t) {
      ui::Control& book = screen.get("book");
      book.alpha = static_cast<float>(t);
      book.dy = static_cast<float>((1 - t) * 40);
    };
    pagein.onEnd = [this] { founded(); };
    screen.play(std::move(pagein));
    shell_.audio().playSE_ui("zhi");
  }

  void founded() {
    const std::string surname = names_[static_cast<std::size_t>(choiceNum_)];
    // A one-character surname reads 王氏家谱; a two-character one stands alone, 司马家谱.
    screen.get("name").text = surname + (utf8Length(surname) == 1 ? "氏家谱" : "家谱");
    gd_._init_Game();
    gd_.FamilyData.name = surname;
    const LocalDate d = shell_.platform().localDate();
    const std::string date =
        BigNum(d.year) + "年" + BigNum(d.month) + "月" + BigNum(d.day) + "日" + " 书";
    screen.get("year").text = date;
    gd_.FamilyData.savename = surname + "氏家族" + date;
    waits.after(1.0, [this] {
      // Waiting first also catches a talk that ends as soon as it starts.
      waitTalkEnd([this] { waits.after(0.5, [this] { shell_.PageNext(Slot::Precepts); }); });
      shell_.showTalk("new02");
    });
  }

  std::array<std::string, kNames> names_;
  int choiceNum_ = kNone;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::Surname, SurnamePage);

}  // namespace qq
