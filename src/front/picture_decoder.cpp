/*
 * Reads picture files on one worker thread and hands the surfaces to callers. A path goes from
 * queue_ to busy_ while its file is read, then into done_ if it decoded, until a caller takes it
 * or a later want drops it. The mutex is let go during the read, so other paths can be queued or
 * taken meanwhile. One condition variable serves both the worker waiting for paths and callers
 * waiting for a decode.
 */
#include "front/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace qq::front {

PictureDecoder::PictureDecoder(std::filesystem::path resDir) : res_(std::move(resDir)) {}

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard lock(m_);
    stop_ = true;
    queue_.clear();
  }
  cv_.notify_all();
  // A picture being read is still finished and put in done_; only after the join can done_ be
  // walked without the lock.
  if (worker_) SDL_WaitThread(worker_, nullptr);
  for (auto& [path, s] : done_) SDL_FreeSurface(s);
}

void PictureDecoder::want(const std::vector<std::string>& paths) {
  {
    std::lock_guard lock(m_);
    for (auto it = done_.begin(); it != done_.end();) {
      if (kept_.count(it->first)) {
        ++it;
        continue;
      }
      SDL_FreeSurface(it->second);
      it = done_.erase(it);
    }
  }
  queue(paths);
}

void PictureDecoder::keep(const std::vector<std::string>& paths) {
  {
    std::lock_guard lock(m_);
    kept_.insert(paths.begin(), paths.end());
  }
  queue(paths);
}

void PictureDecoder::queue(const std::vector<std::string>& paths) {
  {
    std::lock_guard lock(m_);
    for (const std::string& p : paths) {
      if (p.empty() || p == busy_ || std::find(queue_.begin(), queue_.end(), p) != queue_.end())
        continue;
      queue_.push_back(p);
    }
    // A failed start leaves worker_ null, so the next call tries again.
    if (!worker_) {
      worker_ = SDL_CreateThread(
          [](void* self) {
            static_cast<PictureDecoder*>(self)->run();
            return 0;
          },
          "pictures", this);
    }
  }
  cv_.notify_all();
}

SDL_Surface* PictureDecoder::take(const std::string& path) {
  std::unique_lock lock(m_);
  kept_.erase(path);
  if (auto q = std::find(queue_.begin(), queue_.end(), path); q != queue_.end()) {
    // Wanted but not started: decoding it here is as quick as waiting for it.
    queue_.erase(q);
    return nullptr;
  }
  // Waits only for this path; another one being decoded does not hold the caller up.
  cv_.wait(lock, [&] { return busy_ != path; });
  auto it = done_.find(path);
  if (it == done_.end()) return nullptr;
  SDL_Surface* s = it->second;
  done_.erase(it);
  return s;
}

std::pair<std::string, SDL_Surface*> PictureDecoder::takeKept() {
  std::lock_guard lock(m_);
  for (auto it = done_.begin(); it != done_.end(); ++it) {
    if (!kept_.count(it->first)) continue;
    kept_.erase(it->first);
    std::pair<std::string, SDL_Surface*> out = *it;
    done_.erase(it);
    return out;
  }
  return {};
}

void PictureDecoder::finish() {
  std::unique_lock lock(m_);
  // Without a thread (it could not be made) nothing is decoded ahead: take then finds nothing.
  if (!worker_) queue_.clear();
  // Both tests are needed: the queue is already empty while its last picture is being decoded.
  cv_.wait(lock, [&] { return queue_.empty() && busy_.empty(); });
}

void PictureDecoder::run() {
  std::unique_lock lock(m_);
  for (;;) {
    cv_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    // Set under the same lock as the pop, so a path is never missing from both places, where queue
    // would add it twice and take would miss it.
    busy_ = queue_.front();
    queue_.pop_front();
    const std::string file = (res_ / busy_).string();
    lock.unlock();
    SDL_Surface* s = IMG_Load(file.c_str());
    lock.lock();
    if (s) {
      // A kept path asked for again is decoded again, and the surface it replaces is freed here.
      if (auto old = done_.find(busy_); old != done_.end()) SDL_FreeSurface(old->second);
      done_[busy_] = s;
    }
    busy_.clear();
    cv_.notify_all();
  }
}

}  // namespace qq::front
