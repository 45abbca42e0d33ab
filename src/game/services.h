// What the rules need from the machine they run on. The SDL front end implements these; the
// tests and the simulator pass silent or recording versions.
#pragma once

#include <filesystem>
#include <string>

namespace qq {

// The three players of the game's sound: music, effects, interface clicks. Volumes in decibels.
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  virtual void playBGM(const std::string& name) = 0;  // restarts a piece already playing
  virtual void playSE_fx(const std::string& name) = 0;
  virtual void playSE_ui(const std::string& name) = 0;
  virtual void setBGM(double db) = 0;
  virtual void setVOl_fx(double db) = 0;
  virtual void setVOl_ui(double db) = 0;
  virtual double getBGM() const = 0;
  virtual double getVOl_fx() const = 0;
  virtual double getVOl_ui() const = 0;
  virtual void BgmStop() = 0;
  virtual void BgmBack() = 0;
};

struct LocalDate {
  int year = 2026, month = 1, day = 1;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Asks the system's browser to open the address. False when it is plain at once that none will
  // (no desktop to show one on, nothing to launch it with).
  virtual bool openURL(const std::string& url) = 0;
  // After an openURL that went out: whether the launcher has since reported that it failed. It
  // takes the launcher a moment to look for a browser, so a caller asks a little later.
  virtual bool urlFailed() { return false; }
  virtual void quit() = 0;
  virtual LocalDate localDate() const = 0;
  // Draws the screen as it stands, with no pointer over it, into a PNG of the logical size,
  // replacing an earlier file; false when nothing can be drawn here or the file is not written.
  virtual bool saveScreen(const std::filesystem::path& png) = 0;
  // Asks to play the clan of a kept save again where the player can watch it, over the game,
  // which stands still meanwhile. False where nothing can show it.
  virtual bool watch(const std::filesystem::path& save) {
    (void)save;
    return false;
  }
};

// Plays nothing but remembers what it was asked, for the simulator and the tests.
class SilentAudio : public AudioOut {
 public:
  std::string lastBGM, lastFx, lastUi;
  int bgmStarts = 0;
  void playBGM(const std::string& n) override {
    lastBGM = n;
    ++bgmStarts;
  }
  void playSE_fx(const std::string& n) override { lastFx = n; }
  void playSE_ui(const std::string& n) override { lastUi = n; }
  void setBGM(double db) override { bgm_ = db; }
  void setVOl_fx(double db) override { fx_ = db; }
  void setVOl_ui(double db) override { ui_ = db; }
  double getBGM() const override { return bgm_; }
  double getVOl_fx() const override { return fx_; }
  double getVOl_ui() const override { return ui_; }
  void BgmStop() override {}
  void BgmBack() override {}

 private:
  double bgm_ = 0, fx_ = 0, ui_ = 0;
};

}  // namespace qq
