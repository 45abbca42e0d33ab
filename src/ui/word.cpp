/*
 * Keeps one entry for each distinct non-empty text in a process-wide set, so that Word can copy
 * and compare pointers. Word's constructor calls keep, which searches under a lock and inserts
 * when nothing is found. The set stores each entry in a node of its own, so an address handed out
 * survives later growth.
 */
#include "ui/word.h"

#include <mutex>
#include <unordered_set>

namespace qq::ui {

namespace {

struct Hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  std::size_t operator()(const Word::Kept& k) const { return (*this)(k.text); }
};

struct Same {
  using is_transparent = void;
  static std::string_view of(std::string_view s) { return s; }
  static std::string_view of(const Word::Kept& k) { return k.text; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return of(a) == of(b);
  }
};

// Words may be made on any thread.
struct Store {
  std::mutex lock;
  std::unordered_set<Word::Kept, Hash, Same> words;
};

Store& store() {
  static Store k;
  return k;
}

}  // namespace

const Word::Kept* Word::keep(std::string_view s) {
  Store& k = store();
  const std::scoped_lock hold(k.lock);
  auto it = k.words.find(s);
  if (it == k.words.end()) it = k.words.insert(Kept{std::string(s), keyOf(s)}).first;
  return &*it;
}

const std::string& Word::none() {
  static const std::string empty;
  return empty;
}

}  // namespace qq::ui
