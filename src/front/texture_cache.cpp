/*
 * Keeps entries in a list ordered by use, with a map from key to list position; lookups move an
 * entry to the front, and eviction takes from the back.
 */
#include "front/texture_cache.h"

#include <SDL.h>

namespace qq::front {

// A 20x26 texture is charged 2080 + 4096 = 6176 bytes.
std::size_t TextureCache::cost(int w, int h) {
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 + kPerTexture;
}

TextureCache::TextureCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

TextureCache::~TextureCache() {
  clear();
}

const CachedTexture* TextureCache::find(const std::string& key) {
  auto it = map_.find(key);
  if (it == map_.end()) return nullptr;
  // Splicing relinks the node without copying, so the iterator in the map stays valid.
  order_.splice(order_.begin(), order_, it->second);
  return &it->second->value;
}

const CachedTexture& TextureCache::put(const std::string& key, CachedTexture t) {
  ++misses_;
  if (auto it = map_.find(key); it != map_.end()) drop(it->second);
  order_.push_front(Entry{key, t});
  map_[key] = order_.begin();
  bytes_ += cost(t.w, t.h);
  while (bytes_ > budget_ && order_.size() > 1) drop(std::prev(order_.end()));
  return order_.front().value;
}

void TextureCache::drop(std::list<Entry>::iterator it) {
  bytes_ -= cost(it->value.w, it->value.h);
  if (it->value.texture != nullptr) SDL_DestroyTexture(it->value.texture);
  // The key lives in the list node, so the map entry goes first.
  map_.erase(it->key);
  order_.erase(it);
}

void TextureCache::clear() {
  while (!order_.empty()) drop(order_.begin());
}

}  // namespace qq::front
