// Slot 29, the menu Esc opens over an in-game page: continue, the sound switches, back to the
// title, quit. It holds the pause and the game's clock while open.
#include <string_view>

#include "game/shell.h"
#include "game/sound_settings.h"

namespace qq {
namespace {

const char* onOff(bool on) {
  return on ? "开启" : "关闭";
}

class Menu : public Overlay {
 public:
  explicit Menu(MainGame& g)
      : Overlay(g, "menu", true), sound_(g.audio(), g.gd().files().dataDir()) {
    shell_.setMenu(this);
    answer("menuGoOn", Click::Soft, [this] { close(); });
    answer("menuSound", Click::Soft, [this] { showSound(true); });
    answer("menuSoundBack", Click::Soft, [this] { showSound(false); });
    answer("menuMusic", Click::Soft,
           [this](ui::Control& c) { c.text = onOff(sound_.toggleMusic()); });
    answer("menuEffects", Click::Soft,
           [this](ui::Control& c) { c.text = onOff(sound_.toggleEffects()); });
    answer("menuTitle", Click::Soft, [this] { backToTitle(); });
    answer("menuQuit", Click::Soft, [this] { shell_.platform().quit(); });
    needs({"heading", "musicLabel", "effectsLabel"});
  }

 private:
  void showSound(bool on) {
    for (const char* name : {"menuGoOn", "menuSound", "menuTitle", "menuQuit"})
      screen.get(name).visible = !on;
    for (const char* name :
         {"musicLabel", "menuMusic", "effectsLabel", "menuEffects", "menuSoundBack"})
      screen.get(name).visible = on;
    screen.get("heading").text = on ? "声音设置" : "暂停";
    screen.get("menuMusic").text = onOff(sound_.musicOn());
    screen.get("menuEffects").text = onOff(sound_.effectsOn());
  }

  // Whatever the page had open (a talk, a message) goes with it; the game itself is kept in the
  // save of its last step, which the title's start loads again.
  void backToTitle() {
    for (Overlay* o : shell_.layers().overlays) o->close();
    shell_.PageNext(Slot::Title);
  }

  SoundSettings sound_;
};

}  // namespace

QQ_REGISTER_OVERLAY(Slot::Menu, Menu);

}  // namespace qq
