/*
 * Turns the two sound switches into player levels and keeps them in a small JSON file. No on/off
 * flag is stored here: the players' levels are the state, so a toggle reads them, sets the
 * opposite and saves what it then reads back.
 */
#include "game/sound_settings.h"

#include <nlohmann/json.hpp>

#include "core/atomic_file.h"

namespace qq {

SoundSettings::SoundSettings(AudioOut& audio, std::filesystem::path dataDir)
    : audio_(audio), dataDir_(std::move(dataDir)) {}

void SoundSettings::setMusic(bool on) {
  audio_.setBGM(on ? kOnDb : kOffDb);
}

void SoundSettings::setEffects(bool on) {
  audio_.setVOl_fx(on ? kOnDb : kOffDb);
  audio_.setVOl_ui(on ? kOnDb : kOffDb);
}

bool SoundSettings::toggleMusic() {
  setMusic(!musicOn());
  keep();
  return musicOn();
}

bool SoundSettings::toggleEffects() {
  setEffects(!effectsOn());
  keep();
  return effectsOn();
}

void SoundSettings::keep() const {
  if (dataDir_.empty()) return;
  const nlohmann::json j = {{"music", musicOn()}, {"effects", effectsOn()}};
  // A settings file that cannot be written only costs the choice at the next start.
  writeFileAtomic(dataDir_ / kSettingsFile, j.dump(2) + "\n");
}

void SoundSettings::restore() {
  bool music = true, effects = true;
  if (!dataDir_.empty()) {
    if (auto bytes = readWholeFile(dataDir_ / kSettingsFile)) {
      // With exceptions off, broken text parses to a discarded value, which is no object, so both
      // defaults stay.
      const nlohmann::json j = nlohmann::json::parse(*bytes, nullptr, false);
      if (j.is_object()) {
        // The kind is checked before get, which throws on anything but a boolean.
        if (auto it = j.find("music"); it != j.end() && it->is_boolean()) music = it->get<bool>();
        if (auto it = j.find("effects"); it != j.end() && it->is_boolean())
          effects = it->get<bool>();
      }
    }
  }
  setMusic(music);
  setEffects(effects);
}

}  // namespace qq
