// The sound settings page (slot 3) and the sound switches it shows. The page is reached from the
// title without becoming the current page: its buttons act on the sound settings alone.
#include <nlohmann/json.hpp>

#include "core/atomic_file.h"
#include "game/shell.h"
#include "game/sound_settings.h"

namespace qq {

SoundManage::SoundManage(AudioOut& audio, std::filesystem::path dataDir)
    : audio_(audio), dataDir_(std::move(dataDir)) {}

void SoundManage::setMusic(bool on) {
  audio_.setBGM(on ? kOnDb : kOffDb);
}

void SoundManage::setEffects(bool on) {
  audio_.setVOl_fx(on ? kOnDb : kOffDb);
  audio_.setVOl_ui(on ? kOnDb : kOffDb);
}

bool SoundManage::toggleMusic() {
  setMusic(!musicOn());
  keep();
  return musicOn();
}

bool SoundManage::toggleEffects() {
  setEffects(!effectsOn());
  keep();
  return effectsOn();
}

void SoundManage::keep() const {
  if (dataDir_.empty()) return;
  const nlohmann::json j = {{"music", musicOn()}, {"effects", effectsOn()}};
  // A settings file that cannot be written only costs the choice at the next start.
  writeFileAtomic(dataDir_ / kSettingsFile, j.dump(2) + "\n");
}

void SoundManage::restore() {
  bool music = true, effects = true;
  if (!dataDir_.empty()) {
    if (auto bytes = readWholeFile(dataDir_ / kSettingsFile)) {
      const nlohmann::json j = nlohmann::json::parse(*bytes, nullptr, false);
      if (j.is_object()) {
        if (auto it = j.find("music"); it != j.end() && it->is_boolean()) music = it->get<bool>();
        if (auto it = j.find("effects"); it != j.end() && it->is_boolean())
          effects = it->get<bool>();
      }
    }
  }
  setMusic(music);
  setEffects(effects);
}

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
  SoundManage sound_;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::SoundSettings, SettingsPage);

}  // namespace qq
