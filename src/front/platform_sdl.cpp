#include "front/platform_sdl.h"

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <string_view>

#if defined(__linux__) || defined(__FreeBSD__)
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

#include "front/offscreen.h"

namespace qq::front {

std::string resolveAddress(const std::string& url, const std::filesystem::path& resDir,
                           const std::string& agreementOverride) {
  if (url.find("://") != std::string::npos) return url;
  if (url == "agreement.html" && !agreementOverride.empty()) return agreementOverride;
  std::error_code ec;
  std::filesystem::path file = std::filesystem::absolute(resDir / url, ec);
  if (ec) file = resDir / url;
  return "file://" + file.lexically_normal().string();
}

SdlPlatform::SdlPlatform(std::filesystem::path resDir) : res_(std::move(resDir)) {}

#if defined(__linux__) || defined(__FreeBSD__)

namespace {

// A window the player can see: not the offscreen or dummy drivers of tests and shots, and a
// display server for a browser to show itself on.
bool desktop() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")
    return false;
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

SdlPlatform::~SdlPlatform() {
  if (opener_ > 0) waitpid(opener_, nullptr, WNOHANG);
}

// The desktop's own opener is run directly rather than through SDL, which reports success as soon
// as it has started it: only the opener's exit tells that no browser took the address.
bool SdlPlatform::openURL(const std::string& url) {
  if (!desktop()) return false;
  if (opener_ > 0) waitpid(opener_, nullptr, WNOHANG);
  std::string address = resolveAddress(url, res_, QQ_AGREEMENT_URL);
  std::string program = "xdg-open";
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    opener_ = 0;
    return false;
  }
  opener_ = pid;
  return true;
}

bool SdlPlatform::urlFailed() {
  if (opener_ <= 0) return false;
  int status = 0;
  const pid_t done = waitpid(opener_, &status, WNOHANG);
  if (done == 0) return false;  // still at work: a browser has the address
  opener_ = 0;
  return done < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
}

#else

SdlPlatform::~SdlPlatform() = default;

bool SdlPlatform::openURL(const std::string& url) {
  return SDL_OpenURL(resolveAddress(url, res_, QQ_AGREEMENT_URL).c_str()) == 0;
}

bool SdlPlatform::urlFailed() {
  return false;
}

#endif

LocalDate SdlPlatform::localDate() const {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return LocalDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

bool SdlPlatform::watch(const std::filesystem::path& save) {
  if (!watcher_) return false;
  watch_ = watcher_(save);
  return watch_ != nullptr;
}

// A canvas of its own rather than the window's: the picture has the logical size whatever the
// window's, and the window's frame is left alone.
bool SdlPlatform::saveScreen(const std::filesystem::path& png) {
  return shell_ && renderShot(*shell_, res_, png, nullptr);
}

}  // namespace qq::front
