#include "front/platform_sdl.h"

#include <SDL.h>

#include <ctime>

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

void SdlPlatform::openURL(const std::string& url) {
  SDL_OpenURL(resolveAddress(url, res_, QQ_AGREEMENT_URL).c_str());
}

LocalDate SdlPlatform::localDate() const {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return LocalDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace qq::front
