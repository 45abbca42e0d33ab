// The talk: the story told in short lines the player clicks through. Each line is cut at "|" into
// segments shown one per press; the press after the last segment of the last line closes it.
// "跳过" (or Esc) ends it at once, as if every line had been read.
#include <string>
#include <vector>

#include "core/text.h"
#include "game/shell.h"

namespace qq {
namespace {

class TalkOverlay : public Overlay {
 public:
  explicit TalkOverlay(MainGame& g) : Overlay(g, "talk", true) {
    shell_.setTalk(this);
    answer("talkSkip", Click::Soft, [this] {
      line_ = lines_.size();
      next();
    });
    answer("talkBT", Click::Soft, [this] {
      if (segment_ >= segments_.size())
        next();
      else
        showSegment();
    });
    needs({"talkText"});
  }

  void start(const std::string& num) override {
    if (const Talk* t = gd_.tables().talk(num)) lines_ = t->lines;
    line_ = 0;
    if (lines_.empty()) return next();
    showLine();
  }

 private:
  void next() {
    if (line_ + 1 >= lines_.size()) {
      close();
      shell_.talkEnd();
      return;
    }
    ++line_;
    showLine();
  }

  void showLine() {
    segments_ = splitKeepEmpty(lines_[line_], "|");
    segment_ = 0;
    showSegment();
  }

  void showSegment() { screen.get("talkText").text = segments_[segment_++]; }

  std::vector<std::string> lines_;
  std::size_t line_ = 0;
  std::vector<std::string> segments_;
  std::size_t segment_ = 0;
};

}  // namespace

QQ_REGISTER_OVERLAY(Slot::Talk, TalkOverlay);

}  // namespace qq
