// The sound settings page (slot 3): it shows the sound switches (sound_settings.h). The page is
// reached from the title without becoming the current page: its buttons act on the sound settings
// alone.
#include "game/shell.h"
#include "game/sound_settings.h"

namespace qq {

namespace {

const char* onOff(bool on) {
  return on ? "开启" : "关闭";
}

class SettingsPage : public Page {
 public:
  explicit SettingsPage(MainGame& g)
      : Page(g, "settings"), sound_(g.audio(), g.gd().files().dataDir()) {
    answerBackTitle();
    answer("MU_BT", Click::Soft, [this](ui::Control& c) { c.text = onOff(sound_.toggleMusic()); });
    answer("SE_BT", Click::Soft,
           [this](ui::Control& c) { c.text = onOff(sound_.toggleEffects()); });
  }

  // Deliberately not Page::open(): this page never registers as the current one.
  void open() override {
    screen.get("MU_BT").text = onOff(sound_.musicOn());
    screen.get("SE_BT").text = onOff(sound_.effectsOn());
  }

 private:
  SoundSettings sound_;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::SoundSettings, SettingsPage);

}  // namespace qq
