// The machine services of the real game: the browser, quitting, the local date, pictures of the
// screen.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/services.h"
#include "game/shell.h"

namespace qq::front {

// The address opened for `url`: an address with a scheme as it is; a path without one names a file
// of the resource tree. The bundled agreement page gives way to `agreementOverride` when that is
// set (the build's QQ_AGREEMENT_URL).
std::string resolveAddress(const std::string& url, const std::filesystem::path& resDir,
                           const std::string& agreementOverride);

// A clan played again in the window: its own game, moved on by the real clock, which the player
// only watches.
class Watch {
 public:
  virtual ~Watch() = default;
  virtual MainGame& shell() = 0;
  // Plays on for `seconds` of real time; false once there is nothing more to play.
  virtual bool play(double seconds) = 0;
};

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(std::filesystem::path resDir);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;
  bool openURL(const std::string& url) override;
  bool urlFailed() override;
  void quit() override { quit_ = true; }
  LocalDate localDate() const override;
  bool saveScreen(const std::filesystem::path& png) override;
  bool watch(const std::filesystem::path& save) override;
  bool quitting() const { return quit_; }
  // How a kept save is made into a watch (null when that save cannot be played); without it
  // nothing can be watched.
  using Watcher = std::function<std::unique_ptr<Watch>(const std::filesystem::path&)>;
  void offerWatch(Watcher w) { watcher_ = std::move(w); }
  // The watch asked for since the last call, if any, for the window to play.
  std::unique_ptr<Watch> takeWatch() { return std::move(watch_); }
  // The shell whose screen saveScreen draws; none before the shell exists.
  void drawing(MainGame* shell) { shell_ = shell; }

 private:
  std::filesystem::path res_;
  MainGame* shell_ = nullptr;
  bool quit_ = false;
  Watcher watcher_;
  std::unique_ptr<Watch> watch_;
  int opener_ = 0;  // the launcher's process while it may still report, else 0
};

}  // namespace qq::front
