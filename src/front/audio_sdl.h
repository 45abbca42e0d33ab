// The game's three players on SDL2_mixer: music on the music stream, effects and interface clicks
// on a mixing channel each. With no sound device it falls back to SDL's dummy driver, and failing
// that it runs silent: sound is never a reason not to start.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "game/services.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace qq::front {

// Mixer volume 0..128 for a level in decibels: 0 dB is full, -80 dB and below silent.
int mixerVolume(double db);

class SdlAudio : public AudioOut {
 public:
  // Opens the device; SDL's audio subsystem must be initialised or initialisable.
  explicit SdlAudio(std::filesystem::path resDir);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void playBGM(const std::string& name) override;
  void playSE_fx(const std::string& name) override;
  void playSE_ui(const std::string& name) override;
  void setBGM(double db) override;
  void setVOl_fx(double db) override;
  void setVOl_ui(double db) override;
  double getBGM() const override { return bgmDb_; }
  double getVOl_fx() const override { return fxDb_; }
  double getVOl_ui() const override { return uiDb_; }
  void BgmStop() override;
  void BgmBack() override;

 private:
  void play(int channel, const std::string& name);

  std::filesystem::path res_;
  bool open_ = false;
  Mix_Music* music_ = nullptr;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr remembers a file that would not load
  double bgmDb_ = 0, fxDb_ = 0, uiDb_ = 0;
};

}  // namespace qq::front
