// Slot 20, the end of a game: the ending of the clan, the entry into the hall of fame, the closing
// of the save, then the credits and the whole chronicle, one line a second. The ending and the
// clan's name and years stay on the page throughout; the chronicle scrolls up as it is told, can
// be told four times as fast, scrolled back and skipped to its end, and shows its years as a
// player reads them. The chronicle can be exported as one CSV line to MYHistory.txt. Once it has
// been told, the clan's summary is one press away.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "core/text.h"
#include "game/shell.h"

namespace qq {

namespace {

// By end code: the clan lasted to the last year, debt, no heir, its dynasty overthrown, a failed
// rebellion, its dynasty fallen through state debt.
constexpr std::array<const char*, 6> kEndings = {
    "恭喜恭喜！你的家族竟然坚持到了千年后，俨然已经成为了传奇一般的伟大家族。在历史上歌颂你家族的诗"
    "词众多，作为见证了历史兴衰变化的名门望族，你家族的精神将会世世代代传承下去，永远不灭。作为老祖"
    "宗，你可以瞑目了。",
    "因为入不敷出，长期依靠借债为生。最终债台高筑，家里揭不开锅。家族众人都饿死了。真是一个悲惨的家"
    "族故事结尾啊…………",
    "因为家主去世，并且整个家族竟然找不到一个继承人……因此家族也就此没落，四分五裂，消散在历史长河之"
    "中……真是一个不幸的家族故事结尾啊…………",
    "因为民不聊生，王室腐朽，最终被推翻了家族的王朝，这个传奇的家族也一夜覆灭了…也许，这是一个让人"
    "悲哀的家族故事结尾吧……",
    "因为想要建立家族的王朝，而走上了一条不归路。可惜支持家族的势力不足以改变历史，造反失败，被满门"
    "抄斩。也许，这是一个让人后悔的家族故事结尾吧……",
    "因为国家负债过高，民不聊生，王室腐朽，最终被推翻了家族的王朝，这个传奇的家族也一夜覆灭了…也许"
    "，这是一个让人悲哀的家族故事结尾吧…",
};
// The year pages only set the six codes above; an edited save may hold another.
constexpr const char* kUnknownEnding = "家族的故事就此落幕……";

constexpr const char* kCredits1 = "游戏制作：青山客，白水客";
constexpr const char* kCredits2 = "感谢所有参加内测的玩家";
constexpr const char* kClosing = "闲云工坊，做自己想玩的游戏";

constexpr std::size_t kWindow = 6;  // chronicle lines a scroll step and a full box move by
constexpr double kLineSeconds = 1.0;
constexpr double kFastLineSeconds = 0.25;

class GameEndPage : public Page {
 public:
  explicit GameEndPage(MainGame& g) : Page(g, "game_end") {
    answer("GameRest", Click::Soft, [this] { gameRest(); });
    answer("saveRecord", Click::Soft, [this] { save(); });
    answer("faster", Click::Soft, [this](ui::Control& c) {
      fast_ = !fast_;
      c.text = fast_ ? "原速" : "加速";
    });
    answer("skipEnd", Click::Soft, [this] { skipToEnd(); });
    answer("summary", Click::Soft, [this] { shell_.PageNext(Slot::HistorySummary); });
    answer("scrollUp", Click::Soft, [this] { scroll(true); });
    answer("scrollDown", Click::Soft, [this] { scroll(false); });
    needs({"txt"});
  }

  void open() override {
    Page::open();
    shell_.audio().playBGM("gamend");
    const int end = static_cast<int>(gd_.FamilyData.end);
    const FamilyRecord& f = gd_.FamilyData;
    screen.get("ending").text = end >= 0 && end < static_cast<int>(kEndings.size())
                                    ? kEndings[static_cast<std::size_t>(end)]
                                    : kUnknownEnding;
    screen.get("clan").text = f.name + "氏家族　" + yearText(kFoundingYear) + "至" +
                              yearText(f.year) + "　传承 " + std::to_string(f.last) + " 年";
    // The clan enters the hall of fame before its save is closed, so that at every moment it can
    // either be continued or is in the hall; a restart between the two writes finds it there by
    // its mark, and the title closes the save then. While the list cannot be written the save
    // stays open, and the clan comes back to this page when it is continued.
    if (gd_.AddHistory() == SaveOutcome::Saved) {
      gd_.FamilyData.savename.clear();
      shell_.save();
    }
    waits.after(3.0, [this] { credits(); });
  }

 private:
  void scroll(bool up) {
    const std::size_t most = told_.size() > kWindow ? told_.size() - kWindow : 0;
    scroll_ = up ? std::min(most, scroll_ + kWindow / 2) : scroll_ - std::min(scroll_, kWindow / 2);
    showTold();
  }

  ui::Control& txt() { return screen.get("txt"); }

  void credits() {
    txt().text = kCredits1;
    waits.after(1.0, [this] {
      txt().text = kCredits2;
      waits.after(1.0, [this] {
        for (const char* b :
             {"GameRest", "saveRecord", "faster", "skipEnd", "scrollUp", "scrollDown"})
          screen.get(b).visible = true;
        chronicle(0);
      });
    });
  }

  // Line `i` of the chronicle now, the next one after a second (a quarter in the fast replay);
  // after the last, the closing line.
  void chronicle(std::size_t i) {
    const auto& lines = gd_.FamilyData.record;
    if (i >= lines.size()) return finish();
    told_.push_back(readableYear(lines[i]));
    showTold();
    waits.after(fast_ ? kFastLineSeconds : kLineSeconds, [this, i] { chronicle(i + 1); });
  }

  void skipToEnd() {
    waits.cancelAll();
    const auto& lines = gd_.FamilyData.record;
    for (std::size_t i = told_.size(); i < lines.size(); ++i)
      told_.push_back(readableYear(lines[i]));
    scroll_ = 0;
    finish();
  }

  void finish() {
    if (done_) return;
    done_ = true;
    told_.push_back(kClosing);
    screen.get("skipEnd").visible = false;
    screen.get("faster").visible = false;
    screen.get("summary").visible = true;
    showTold();
  }

  // How many lines of the box a chronicle line takes, from its glyphs: a Latin letter or digit
  // about half as wide as a Chinese character. Kept on the safe side, so that the box never
  // overflows.
  int rowsOf(const std::string& line) {
    const ui::Control& box = screen.get("txt");
    double ems = 0;
    for (const std::string& ch : utf8Chars(line)) ems += ch.size() == 1 ? 0.6 : 1.0;
    const double perRow = std::max(1.0, std::floor(double{box.w} / box.fontSize) - 1);
    return std::max(1, static_cast<int>(std::ceil(ems / perRow)));
  }

  // The lines told so far, the newest at the bottom unless the player scrolled back, as many as
  // the box holds.
  void showTold() {
    const ui::Control& box = screen.get("txt");
    const int rows = std::max(1, static_cast<int>(box.h / (box.fontSize * 1.4f)));
    const std::size_t end = told_.size() - std::min(scroll_, told_.size());
    std::size_t begin = end;
    for (int used = 0; begin > 0 && end - begin < kWindow;) {
      used += rowsOf(told_[begin - 1]);
      if (used > rows && begin < end) break;
      --begin;
    }
    std::string text;
    for (std::size_t i = begin; i < end; ++i) text += (i > begin ? "\n" : "") + told_[i];
    txt().text = text;
    screen.get("scrollUp").disabled = begin == 0;
    screen.get("scrollDown").disabled = scroll_ == 0;
  }

  // Leaving the page ends the replay with it: its waits die with the page.
  void gameRest() {
    shell_.audio().playBGM("bgm");
    shell_.PageNext(Slot::Title);
  }

  // The whole chronicle as one CSV line, every chronicle line a field, replacing an earlier export.
  void save() {
    std::string line;
    const auto& lines = gd_.FamilyData.record;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) line += ',';
      line += csvField(lines[i]);
    }
    line += '\n';
    const std::filesystem::path file = gd_.files().dataDir() / kExportFile;
    if (gd_.files().dataDir().empty() || !writeFileAtomic(file, line))
      return shell_.msg("存储失败");
    shell_.msg("家族史已导出到\n" + file.string());
  }

  std::vector<std::string> told_;  // the chronicle lines told so far, years readable
  std::size_t scroll_ = 0;         // lines scrolled back from the newest
  bool fast_ = false;
  bool done_ = false;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::GameEnd, GameEndPage);

}  // namespace qq
