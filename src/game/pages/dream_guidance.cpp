// Slot 11, dream sending: the free dream or one of the items the clan holds, stepped through in
// the order they are held, sent to the head in a dream.
#include <string>

#include "game/dream.h"
#include "game/shell.h"

namespace qq {

namespace {

constexpr const char* kFreeDreamName = "浮生一梦";
constexpr const char* kFreeDreamText = "至理无言了 浮生一梦劳 清风朝复暮 四海自波涛";

class DreamGuidancePage : public Page {
 public:
  explicit DreamGuidancePage(MainGame& g) : Page(g, "dream_guidance") {
    answerBack();
    answerStepper();
    answer("do_meng", Click::Soft, [this] {
      sendDream(gd_, choice_);
      shell_.TurnTO(Slot::DreamResult);
    });
    needs({"ItemName", "ItemTxt", "count", "skills"});
  }

  void open() override {
    Page::open();
    // The list as it stood on opening: the stepper counts over it.
    items_ = gd_.FamilyData.item;
    stepper = Stepper{0, 0, static_cast<int>(items_.size())};
    std::string skills = "家风  ";
    for (std::size_t i = 0; i < kAttrNames.size(); ++i)
      skills += std::string(i ? "   " : "") + kAttrNames[i] + " " +
                std::to_string(gd_.FamilyData.skill[i]);
    screen.get("skills").text = skills;
    showChoice(0);
    // How dreams work is taught on the first year's dream page, before the first dream is sent.
    if (gd_.FamilyData.year == kFoundingYear && gd_.FamilyData.makeDream) shell_.showTalk("new07");
  }

  void choiceBT_changeValue(int value) override {
    showChoice(value);
    // With nothing held the arrows have nothing to step to: they say so and where to get some.
    if (items_.empty()) screen.get("hint").text = "尚未持有宝物：祭祖之年可在香火商铺换取";
  }

  void back() override { shell_.TurnTO(Slot::YearOpening); }

 private:
  void showChoice(int value) {
    choice_ = value == 0 ? kFreeDream : items_.at(static_cast<std::size_t>(value - 1));
    const ItemEntry* item = choice_ == kFreeDream ? nullptr : gd_.tables().item(choice_);
    screen.get("ItemName").text = item ? item->ItemName : kFreeDreamName;
    screen.get("ItemTxt").text = item ? item->ItemTxt : kFreeDreamText;
    screen.get("count").text = items_.empty()
                                   ? "未持有宝物"
                                   : std::to_string(value) + " / " + std::to_string(items_.size());
  }

  std::vector<int> items_;
  int choice_ = kFreeDream;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::DreamGuidance, DreamGuidancePage);

}  // namespace qq
