/*
 * Plays one music track and two independent sound channels through SDL_mixer. The constructor
 * opens the device once and open_ records the outcome; with it false, playback calls do nothing
 * while the setters still store their levels. Sounds load on first use and stay cached until the
 * destructor, whereas a new track replaces the loaded one.
 */
#include "front/audio_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>

namespace qq::front {
namespace {

constexpr int kFxChannel = 0;
constexpr int kUiChannel = 1;

bool openDevice() {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

}  // namespace

// Ten to the power db/20 turns decibels into an amplitude ratio: -20 dB gives 0.1, so 12.8 of 128,
// rounded to 13.
int mixerVolume(double db) {
  if (db <= -80) return 0;
  if (db >= 0) return MIX_MAX_VOLUME;
  return static_cast<int>(std::lround(MIX_MAX_VOLUME * std::pow(10.0, db / 20.0)));
}

SdlAudio::SdlAudio(std::filesystem::path resDir) : res_(std::move(resDir)) {
  open_ = openDevice();
  if (!open_) {
    // No sound card (a server, a container): the dummy driver keeps the timing of real playback.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL picks its audio driver when the subsystem starts, so this must precede the second
    // openDevice().
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    open_ = openDevice();
  }
  if (!open_) return;
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(2);
  // The setters reach the mixer only once open_ is true and the channels exist.
  setBGM(bgmDb_);
  setVOl_fx(fxDb_);
  setVOl_ui(uiDb_);
}

// Playback halts first, then music and chunks are freed while the mixer is still open.
SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  if (music_) Mix_FreeMusic(music_);
  for (auto& [name, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
}

void SdlAudio::playBGM(const std::string& name) {
  if (!open_) return;
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  const std::string file = (res_ / "bgm" / (name + ".ogg")).string();
  music_ = Mix_LoadMUS(file.c_str());
  if (music_) Mix_PlayMusic(music_, -1);
}

void SdlAudio::play(int channel, const std::string& name) {
  if (!open_) return;
  auto it = chunks_.find(name);
  if (it == chunks_.end()) {
    const std::string file = (res_ / "se" / (name + ".wav")).string();
    // A failed load is cached as nullptr too, so a missing file is tried only once.
    it = chunks_.emplace(name, Mix_LoadWAV(file.c_str())).first;
  }
  if (it->second) Mix_PlayChannel(channel, it->second, 0);
}

void SdlAudio::playSE_fx(const std::string& name) {
  play(kFxChannel, name);
}
void SdlAudio::playSE_ui(const std::string& name) {
  play(kUiChannel, name);
}

void SdlAudio::setBGM(double db) {
  bgmDb_ = db;
  if (open_) Mix_VolumeMusic(mixerVolume(db));
}

void SdlAudio::setVOl_fx(double db) {
  fxDb_ = db;
  if (open_) Mix_Volume(kFxChannel, mixerVolume(db));
}

void SdlAudio::setVOl_ui(double db) {
  uiDb_ = db;
  if (open_) Mix_Volume(kUiChannel, mixerVolume(db));
}

// Pausing keeps the position, so BgmBack() continues the track where it stopped.
void SdlAudio::BgmStop() {
  if (open_) Mix_PauseMusic();
}

void SdlAudio::BgmBack() {
  if (open_) Mix_ResumeMusic();
}

}  // namespace qq::front
