// The machine services of the real game: the browser, quitting, the local date, pictures of the
// screen.
#pragma once

#include <filesystem>
#include <string>

#include "game/services.h"
#include "game/shell.h"

namespace qq::front {

// The address opened for `url`: an address with a scheme as it is; a path without one names a file
// of the resource tree. The bundled agreement page gives way to `agreementOverride` when that is
// set (the build's QQ_AGREEMENT_URL).
std::string resolveAddress(const std::string& url, const std::filesystem::path& resDir,
                           const std::string& agreementOverride);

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
  bool quitting() const { return quit_; }
  // The shell whose screen saveScreen draws; none before the shell exists.
  void drawing(MainGame* shell) { shell_ = shell; }

 private:
  std::filesystem::path res_;
  MainGame* shell_ = nullptr;
  bool quit_ = false;
  int opener_ = 0;  // the launcher's process while it may still report, else 0
};

}  // namespace qq::front
