#include "ui/word.h"

#include <mutex>
#include <unordered_set>

namespace qq::ui {

namespace {

struct Hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Words may be made on any thread.
struct Kept {
  std::mutex lock;
  std::unordered_set<std::string, Hash, std::equal_to<>> words;
};

Kept& kept() {
  static Kept k;
  return k;
}

}  // namespace

const std::string* Word::keep(std::string_view s) {
  Kept& k = kept();
  const std::scoped_lock hold(k.lock);
  auto it = k.words.find(s);
  if (it == k.words.end()) it = k.words.emplace(s).first;
  return &*it;
}

const std::string& Word::none() {
  static const std::string empty;
  return empty;
}

}  // namespace qq::ui
