// The sound switches of the settings page. The players of this object are the game's own
// players: music on/off sets the music player to 0 or -80 dB, effects on/off sets the effects and
// the interface-click players, so a switch silences what it names. The choice is kept in
// settings.json in the user data directory and restored at the next start.
#pragma once

#include <filesystem>

#include "game/services.h"

namespace qq {

inline constexpr const char* kSettingsFile = "settings.json";
inline constexpr double kOnDb = 0;
inline constexpr double kOffDb = -80;

class SoundSettings {
 public:
  // `dataDir` empty: the switches work for the run and nothing is written.
  SoundSettings(AudioOut& audio, std::filesystem::path dataDir);

  // Levels of the three players, in decibels.
  double BGM() const { return audio_.getBGM(); }
  double se01() const { return audio_.getVOl_fx(); }
  double se02() const { return audio_.getVOl_ui(); }

  bool musicOn() const { return BGM() == kOnDb; }
  bool effectsOn() const { return se01() == kOnDb; }

  // Each switch flips its state, writes the settings file and returns the new state.
  bool toggleMusic();
  bool toggleEffects();

  // Applies the kept choice to the players; a missing or unreadable file leaves everything on.
  void restore();

 private:
  void setMusic(bool on);
  void setEffects(bool on);
  void keep() const;

  AudioOut& audio_;
  std::filesystem::path dataDir_;
};

}  // namespace qq
