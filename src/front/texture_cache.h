// Textures that cost something to make (rasterised text, decoded pictures), kept while they are
// used and dropped least-recently-used first once the budget is spent.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Texture;

namespace qq::front {

struct CachedTexture {
  SDL_Texture* texture = nullptr;  // nullptr remembers a failure, so it is not retried each frame
  int w = 0, h = 0;                // the texture's pixels
  bool opaque = false;             // every pixel opaque: drawn at full opacity it needs no blending
  // A picture held without its transparent margins: where the texture lies in the whole picture,
  // and the whole picture's size (0: the texture is the whole picture).
  int left = 0, top = 0, wholeW = 0, wholeH = 0;
  // A stretched frame whose pixels are all opaque this far in from its edges; -1 when it is not.
  int solidInset = -1;
};

class TextureCache {
 public:
  // What a texture is charged beyond its pixels: a GL driver keeps a few kilobytes of its own for
  // each one and pads its pixels (3 to 4 KB more than the pixels of a 20x26 glyph under Mesa's
  // software rasteriser), so a cache of small glyphs counted by pixels alone would hold two to
  // three times its budget.
  static constexpr std::size_t kPerTexture = 4096;
  // The bytes a texture of w x h is charged.
  static std::size_t cost(int w, int h);

  // `budgetBytes`: what the textures kept are charged before the least recently used are
  // destroyed.
  explicit TextureCache(std::size_t budgetBytes);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The entry of `key`, marked as just used; nullptr when absent.
  const CachedTexture* find(const std::string& key);
  // Whether `key` is held, without marking it used.
  bool contains(const std::string& key) const { return map_.count(key) != 0; }
  // Takes ownership of `t.texture`; evicts older entries past the budget (never the new one).
  const CachedTexture& put(const std::string& key, CachedTexture t);
  void clear();

  std::size_t size() const { return map_.size(); }
  std::size_t bytes() const { return bytes_; }
  // Number of textures made since the start: what the benchmarks watch.
  std::size_t misses() const { return misses_; }

 private:
  struct Entry {
    std::string key;
    CachedTexture value;
  };
  void drop(std::list<Entry>::iterator it);

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::size_t misses_ = 0;
  std::list<Entry> order_;  // front: most recently used
  std::unordered_map<std::string, std::list<Entry>::iterator> map_;
};

}  // namespace qq::front
