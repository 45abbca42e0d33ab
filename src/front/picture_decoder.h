// Decodes pictures on a thread of its own before the renderer needs them, so that the first frame
// that shows a picture makes a texture from pixels already there instead of reading the file.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct SDL_Surface;
struct SDL_Thread;

namespace qq::front {

class PictureDecoder {
 public:
  explicit PictureDecoder(std::filesystem::path resDir);
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Starts decoding these resource paths, after those still waiting. Pictures decoded for an
  // earlier call and never taken are dropped first: the screen they were for did not come.
  void want(const std::vector<std::string>& paths);
  // The same for pictures that stay wanted until taken, whatever is wanted after them.
  void keep(const std::vector<std::string>& paths);
  // The picture of `path` if it was wanted (the caller then owns it and frees it), waiting while
  // it is being decoded; nullptr when it was never wanted or did not decode.
  SDL_Surface* take(const std::string& path);
  // A picture kept that is decoded by now, without waiting (the caller owns it); a null surface
  // when none is.
  std::pair<std::string, SDL_Surface*> takeKept();
  // Waits until every picture wanted so far is decoded.
  void finish();

 private:
  void run();
  void queue(const std::vector<std::string>& paths);

  std::filesystem::path res_;
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::string> queue_;
  std::string busy_;  // the path being decoded now
  std::map<std::string, SDL_Surface*> done_;
  std::set<std::string> kept_;  // never dropped by a later want
  bool stop_ = false;
  // Started at the first want; an SDL thread, so that SDL frees what it keeps per thread (the
  // error text of a picture that did not decode) when it ends.
  SDL_Thread* worker_ = nullptr;
};

}  // namespace qq::front
