#include "game/saves.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "game/save_repair.h"

namespace qq::saves {

namespace {

enum Tag : std::uint8_t {
  kFalse = 1,
  kTrue = 2,
  kInt = 3,
  kText = 4,
  kList = 5,
  kIntMap = 6,
  kTextMap = 7,
};

constexpr char kMagic[4] = {'Q', 'Q', 'S', 'V'};
constexpr std::size_t kCrcSize = 4;
// Deeper than any store goes; a damaged file cannot drive the skipper into the stack's end.
constexpr int kMaxDepth = 32;

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T, std::size_t N>
struct IsVector<InlineVector<T, N>> : std::true_type {};

// The four record structs, each with its visitor and a small number for per-kind caches.
template <class T>
constexpr int kSchema = -1;
template <>
constexpr int kSchema<FamilyRecord> = 0;
template <>
constexpr int kSchema<Person> = 1;
template <>
constexpr int kSchema<HallEntry> = 2;
template <>
constexpr int kSchema<TargetEntry> = 3;
constexpr std::size_t kSchemas = 4;

template <class T>
constexpr bool kIsStruct = kSchema<std::remove_const_t<T>> >= 0;

template <class T, class V>
void visitStruct(T& t, V&& v) {
  if constexpr (std::is_same_v<std::remove_const_t<T>, FamilyRecord>)
    visitFamily(t, v);
  else
    visitFields(t, v);
}

// The member names of a struct, in visitor order.
template <class T>
const std::vector<std::string_view>& fieldNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    T proto{};
    visitStruct(proto, [&](const char* key, auto&) { out.emplace_back(key); });
    return out;
  }();
  return names;
}

// The chronicle is a list of texts in memory but a map keyed by line number on disk; its own type
// tells it apart.
template <class M>
constexpr bool kChronicle = std::is_same_v<std::remove_cvref_t<M>, TextLog>;

std::uint32_t load32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// CRC-32C (Castagnoli): the machine's own instruction where there is one, else tables eight
// bytes at a time. Both give the same value.
struct CrcTables {
  std::uint32_t t[8][256];
  CrcTables() {
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0x82F63B78u ^ (c >> 1) : c >> 1;
      t[0][i] = c;
    }
    for (std::uint32_t i = 0; i < 256; ++i)
      for (int k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
  }
};

std::uint32_t crcTables(std::uint32_t crc, const unsigned char* p, std::size_t n) {
  static const CrcTables tables;
  const auto& t = tables.t;
  for (; n >= 8; p += 8, n -= 8) {
    const std::uint32_t a = load32(p) ^ crc;
    const std::uint32_t b = load32(p + 4);
    crc = t[7][a & 0xFF] ^ t[6][(a >> 8) & 0xFF] ^ t[5][(a >> 16) & 0xFF] ^ t[4][a >> 24] ^
          t[3][b & 0xFF] ^ t[2][(b >> 8) & 0xFF] ^ t[1][(b >> 16) & 0xFF] ^ t[0][b >> 24];
  }
  for (; n > 0; --n) crc = (crc >> 8) ^ t[0][(crc ^ *p++) & 0xFF];
  return crc;
}

#if defined(__x86_64__)
[[gnu::target("sse4.2")]] std::uint32_t crcMachine(std::uint32_t crc, const unsigned char* p,
                                                   std::size_t n) {
  std::uint64_t c = crc;
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    c = __builtin_ia32_crc32di(c, word);
  }
  auto c32 = static_cast<std::uint32_t>(c);
  for (; n > 0; --n) c32 = __builtin_ia32_crc32qi(c32, *p++);
  return c32;
}
#endif

// ---------------------------------------------------------------------------------------------
// Writing

// Small values are written through a cursor held in a local variable: a byte stored through a char
// pointer may alias any member, so a cursor kept in the object would be reloaded after every byte.
// Each flat value (anything but the record and its persons) gets room for its largest encoding
// first, then is written in one run.
template <class T>
constexpr bool kFlat = !std::is_same_v<T, FamilyRecord> && !std::is_same_v<T, PersonStore>;

constexpr std::size_t kVarMax = 10;

class Writer {
 public:
  explicit Writer(std::size_t sizeHint) { buf_.resize(std::max<std::size_t>(sizeHint, 256)); }

  void header(Store kind) {
    char* p = reserve(sizeof kMagic + 2 * kVarMax);
    std::memcpy(p, kMagic, sizeof kMagic);
    p = varint(p + sizeof kMagic, kFormatVersion);
    *p++ = static_cast<char>(kind);
    commit(p);
  }

  void beginTextMap(std::size_t n) {
    char* p = reserve(1 + kVarMax);
    *p++ = static_cast<char>(kTextMap);
    commit(varint(p, n));
  }

  void key(std::string_view k) { commit(literalKey(reserve(kVarMax + k.size()), k)); }

  void beginList(std::size_t n) { begin(kList, n); }
  void beginIntMap(std::size_t n) { begin(kIntMap, n); }
  void intMapKey(std::int64_t k) { commit(intKey(reserve(kVarMax), k)); }
  void count(std::uint64_t n) { commit(varint(reserve(kVarMax), n)); }

  // The bytes so far, without the checksum that ends a file.
  std::string take() {
    buf_.resize(len_);
    return std::move(buf_);
  }

  template <class T>
  void value(const T& v) {
    if constexpr (kIsAppendLog<T>) {
      value(v.items());
    } else if constexpr (kFlat<T>) {
      commit(flat(reserve(bound(v)), v));
    } else if constexpr (std::is_same_v<T, PersonStore>) {
      char* p = reserve(1 + kVarMax);
      *p++ = static_cast<char>(kIntMap);
      commit(varint(p, v.size()));
      for (std::size_t i = 0; i < v.size(); ++i) {
        p = intKey(reserve(kVarMax + bound(v[i])), static_cast<std::int64_t>(i));
        commit(flat(p, v[i]));
      }
    } else {
      beginTextMap(fieldNames<T>().size());
      visitFamily(v, [&](const char* k, const auto& m) {
        key(k);
        if constexpr (kChronicle<decltype(m)>)
          chronicle(m);
        else
          value(m);
      });
    }
  }

  std::string finish() {
    const std::uint32_t crc = crc32(std::string_view(buf_.data(), len_));
    char* p = reserve(kCrcSize);
    for (std::size_t i = 0; i < kCrcSize; ++i) p[i] = static_cast<char>(crc >> (8 * i));
    len_ += kCrcSize;
    buf_.resize(len_);
    return std::move(buf_);
  }

 private:
  static constexpr std::uint32_t kNoKey = std::numeric_limits<std::uint32_t>::max();

  char* reserve(std::size_t n) {
    if (len_ + n > buf_.size()) [[unlikely]]
      grow(n);
    return buf_.data() + len_;
  }
  [[gnu::noinline]] void grow(std::size_t n) { buf_.resize(std::max(buf_.size() * 2, len_ + n)); }
  void begin(Tag t, std::size_t n) {
    char* p = reserve(1 + kVarMax);
    *p++ = static_cast<char>(t);
    commit(varint(p, n));
  }
  void commit(char* p) { len_ = static_cast<std::size_t>(p - buf_.data()); }

  static char* varint(char* p, std::uint64_t v) {
    while (v >= 0x80) {
      *p++ = static_cast<char>(v | 0x80);
      v >>= 7;
    }
    *p++ = static_cast<char>(v);
    return p;
  }
  static char* intKey(char* p, std::int64_t v) {
    return varint(p, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
  }
  static char* bytes(char* p, std::string_view s) {
    p = varint(p, s.size());
    if (!s.empty()) std::memcpy(p, s.data(), s.size());
    return p + s.size();
  }
  static char* tag(char* p, std::uint8_t t) {
    *p = static_cast<char>(t);
    return p + 1;
  }

  template <class T>
  static std::size_t keysBound() {
    static const std::size_t n = [] {
      std::size_t sum = 0;
      for (std::string_view k : fieldNames<T>()) sum += kVarMax + k.size();
      return sum;
    }();
    return n;
  }

  // The most bytes a flat value can take.
  template <class T>
  static std::size_t bound(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      return 1;
    } else if constexpr (Term<T>) {
      return 1 + kVarMax + toText(v).size();
    } else if constexpr (std::is_enum_v<T>) {
      return bound(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T>) {
      return 1 + kVarMax;
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
      return 1 + kVarMax + v.size();
    } else if constexpr (std::is_same_v<T, Talent>) {
      return 2 + 2 * kVarMax + bound(v.gift);
    } else if constexpr (std::is_same_v<T, Wangchao>) {
      return 2 + 2 * kVarMax + bound(v.name);
    } else if constexpr (std::is_same_v<T, TreeData>) {
      std::size_t n = 1 + kVarMax;
      for (const auto& [k, id] : v.entries) n += kVarMax + k.size() + bound(id);
      return n;
    } else if constexpr (std::is_same_v<T, TargetTable>) {
      std::size_t n = 1 + kVarMax;
      for (const TargetEntry& e : v) n += kVarMax + e.key.size() + bound(e);
      return n;
    } else if constexpr (IsStdArray<T>::value || IsVector<T>::value) {
      std::size_t n = 1 + kVarMax;
      if constexpr (std::is_arithmetic_v<typename T::value_type>) {
        n += v.size() * (1 + kVarMax);
      } else {
        for (const auto& e : v) n += bound(e);
      }
      return n;
    } else {
      static_assert(kIsStruct<T>, "no stored shape for this type");
      std::size_t n = 1 + kVarMax + keysBound<T>();
      visitStruct(v, [&](const char*, const auto& m) { n += bound(m); });
      return n;
    }
  }

  template <class T>
  char* flat(char* p, const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      return tag(p, v ? kTrue : kFalse);
    } else if constexpr (Term<T>) {
      return bytes(tag(p, kText), toText(v));
    } else if constexpr (std::is_enum_v<T>) {
      return flat(p, static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T>) {
      return intKey(tag(p, kInt), static_cast<std::int64_t>(v));
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
      return bytes(tag(p, kText), v);
    } else if constexpr (std::is_same_v<T, Talent>) {
      p = varint(tag(p, kList), 2);
      return flat(flat(p, v.aptitude), v.gift);
    } else if constexpr (std::is_same_v<T, Wangchao>) {
      p = varint(tag(p, kList), 2);
      return flat(flat(p, v.name), v.years);
    } else if constexpr (std::is_same_v<T, TreeData>) {
      p = varint(tag(p, kTextMap), v.entries.size());
      for (const auto& [k, id] : v.entries) p = flat(literalKey(p, k), id);
      return p;
    } else if constexpr (std::is_same_v<T, TargetTable>) {
      p = varint(tag(p, kTextMap), v.size());
      for (const TargetEntry& e : v) p = flat(literalKey(p, e.key), e);
      return p;
    } else if constexpr (IsStdArray<T>::value || IsVector<T>::value) {
      p = varint(tag(p, kList), v.size());
      for (const auto& e : v) p = flat(p, e);
      return p;
    } else {
      // A member key is spelled out the first time and referred back to after: the position of
      // a member within its struct finds the reference without any lookup.
      auto& keyAt = keyAt_[kSchema<T>];
      if (keyAt.empty()) keyAt.assign(fieldNames<T>().size(), kNoKey);
      p = varint(tag(p, kTextMap), keyAt.size());
      std::size_t i = 0;
      visitStruct(v, [&](const char* k, const auto& m) {
        const std::uint32_t ref = keyAt[i];
        if (ref != kNoKey) {
          p = varint(p, std::uint64_t{ref} * 2 + 1);
        } else {
          keyAt[i] = keys_;
          p = literalKey(p, k, true);
        }
        ++i;
        p = flat(p, m);
      });
      return p;
    }
  }

  // A key written out in full. Member keys are remembered for reference by later ones; keys taken
  // from the data (generation numbers, entry keys) are not, so they never push the members' keys
  // past the one-byte references.
  char* literalKey(char* p, std::string_view key, bool remember = false) {
    p = varint(p, std::uint64_t{key.size()} * 4 + (remember ? 2 : 0));
    if (!key.empty()) std::memcpy(p, key.data(), key.size());
    if (remember) ++keys_;
    return p + key.size();
  }

  void chronicle(const TextLog& lines) {
    char* p = reserve(1 + kVarMax);
    *p++ = static_cast<char>(kIntMap);
    commit(varint(p, lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      p = intKey(reserve(2 * kVarMax + 1 + lines[i].size()), static_cast<std::int64_t>(i));
      commit(bytes(tag(p, kText), lines[i]));
    }
  }

  std::string buf_;
  std::size_t len_ = 0;
  std::array<std::vector<std::uint32_t>, kSchemas> keyAt_;
  std::uint32_t keys_ = 0;  // keys remembered so far: the index the next one gets
};

// ---------------------------------------------------------------------------------------------
// Reading

struct Corrupt {};

constexpr std::string_view kStateAbsent = "\x7f";
constexpr Sex kSexAbsent = static_cast<Sex>(0xFF);

class Reader {
 public:
  explicit Reader(std::string_view bytes)
      : p_(reinterpret_cast<const unsigned char*>(bytes.data())), end_(p_ + bytes.size()) {}

  bool atEnd() const { return p_ == end_; }

  // Where to list the persons stored without "state" (saves of an earlier format), or nullptr.
  std::vector<int>* stateless = nullptr;

  std::uint8_t byte() {
    if (p_ == end_) throw Corrupt{};
    return *p_++;
  }

  [[gnu::always_inline]] std::uint64_t varint() {
    if (end_ - p_ >= 10) [[likely]] {
      std::uint64_t v = 0;
      for (int shift = 0; shift < 70; shift += 7) {
        const std::uint8_t b = *p_++;
        v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) return v;
      }
      throw Corrupt{};
    }
    return longVarint();
  }

  [[gnu::noinline]] std::uint64_t longVarint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = byte();
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    throw Corrupt{};
  }

  // Walks a text-keyed map, handing each key to `fn`, which reads the value and answers true, or
  // answers false to have it skipped.
  template <class Fn>
  void textMap(Fn&& fn) {
    expect(kTextMap);
    for (std::size_t n = count(); n > 0; --n)
      if (!fn(key())) skip();
  }

  std::size_t list() {
    expect(kList);
    return count();
  }
  std::size_t intMap() {
    expect(kIntMap);
    return count();
  }
  std::int64_t mapKey() { return intKey(); }

  template <class T>
  void value(T& v) {
    if constexpr (kIsAppendLog<T>) {
      std::vector<typename T::value_type> items;
      value(items);
      v = std::move(items);
    } else if constexpr (std::is_same_v<T, bool>) {
      const std::uint8_t t = byte();
      if (t != kTrue && t != kFalse) throw Corrupt{};
      v = t == kTrue;
    } else if constexpr (Term<T>) {
      // A word the game never writes leaves the record unusable, like any other damage.
      const std::optional<T> term = fromText<T>(textView());
      if (!term) throw Corrupt{};
      v = *term;
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> n{};
      value(n);
      v = static_cast<T>(n);
    } else if constexpr (std::is_integral_v<T>) {
      // Most numbers of a record are small: tag and value in two bytes.
      if (end_ - p_ >= 2 && p_[0] == kInt && p_[1] < 0x80) [[likely]] {
        const unsigned z = p_[1];
        p_ += 2;
        v = static_cast<T>(static_cast<int>(z >> 1) ^ -static_cast<int>(z & 1));
        return;
      }
      expect(kInt);
      const std::int64_t x = intKey();
      if (x < std::numeric_limits<T>::min() || x > std::numeric_limits<T>::max()) throw Corrupt{};
      v = static_cast<T>(x);
    } else if constexpr (std::is_same_v<T, std::string>) {
      text(v);
    } else if constexpr (std::is_same_v<T, Talent>) {
      pair();
      value(v.aptitude);
      value(v.gift);
    } else if constexpr (std::is_same_v<T, Wangchao>) {
      pair();
      value(v.name);
      value(v.years);
    } else if constexpr (std::is_same_v<T, TreeData>) {
      v.entries.clear();
      textMap([&](std::string_view k) {
        int id = 0;
        value(id);
        v.entries.emplace_back(std::string(k), id);
        return true;
      });
    } else if constexpr (std::is_same_v<T, PersonStore>) {
      expect(kIntMap);
      const std::size_t n = count();
      v.clear();
      for (std::size_t i = 0; i < n; ++i) {
        denseKey(i);
        Person& p = v.emplace_back();
        // A text no save holds marks "state" as absent until the person's members are read.
        p.state = kStateAbsent;
        p.sex = kSexAbsent;
        value(p);
        // Every person has a sex; only "state" may be missing.
        if (p.sex == kSexAbsent) throw Corrupt{};
        if (p.state == kStateAbsent) {
          p.state.clear();
          if (stateless) stateless->push_back(static_cast<int>(i));
        }
      }
    } else if constexpr (std::is_same_v<T, TargetTable>) {
      v.clear();
      textMap([&](std::string_view k) {
        TargetEntry& e = v.emplace_back();
        e.key = std::string(k);
        value(e);
        return true;
      });
    } else if constexpr (IsStdArray<T>::value) {
      expect(kList);
      if (count() != v.size()) throw Corrupt{};
      for (auto& e : v) value(e);
    } else if constexpr (IsVector<T>::value) {
      expect(kList);
      const std::size_t n = count();
      v.clear();
      v.reserve(reserveFor(n));
      for (std::size_t i = 0; i < n; ++i) value(v.emplace_back());
    } else {
      static_assert(kIsStruct<T>, "no stored shape for this type");
      structure(v);
    }
  }

 private:
  void expect(std::uint8_t tag) {
    if (byte() != tag) throw Corrupt{};
  }

  // A count of elements, each of which takes at least one byte, so no count can exceed what is
  // left: a damaged length never makes a huge allocation.
  std::size_t count() {
    const std::uint64_t n = varint();
    if (n > static_cast<std::uint64_t>(end_ - p_)) throw Corrupt{};
    return static_cast<std::size_t>(n);
  }

  // A count is only a claim: room is made for a real clan's worth up front, and a file that holds
  // more grows the list as it is read.
  static std::size_t reserveFor(std::size_t n) { return std::min<std::size_t>(n, 1 << 15); }

  std::int64_t intKey() {
    const std::uint64_t z = varint();
    return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
  }

  // Person ids and chronicle line numbers are dense: the stored key must be the position.
  void denseKey(std::size_t i) {
    if (intKey() != static_cast<std::int64_t>(i)) throw Corrupt{};
  }

  void pair() {
    expect(kList);
    if (varint() != 2) throw Corrupt{};
  }

  void text(std::string& out) { out.assign(textView()); }

  std::string_view textView() {
    expect(kText);
    const std::size_t n = count();
    const std::string_view t(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return t;
  }

  // The next key: a reference to a remembered one, or spelled out (and remembered when so marked).
  [[gnu::always_inline]] std::string_view key() {
    if (p_ != end_ && (*p_ & 0x81) == 0x01 && (*p_ >> 1) < dict_.size()) [[likely]]
      return dict_[*p_++ >> 1];
    const std::uint64_t v = varint();
    if (v & 1) {
      if ((v >> 1) >= dict_.size()) throw Corrupt{};
      return dict_[v >> 1];
    }
    const std::uint64_t n = v >> 2;
    if (n > static_cast<std::uint64_t>(end_ - p_)) throw Corrupt{};
    const std::string_view k(reinterpret_cast<const char*>(p_), static_cast<std::size_t>(n));
    p_ += n;
    if (v & 2) dict_.push_back(k);
    return k;
  }

  void skip() {
    if (++depth_ > kMaxDepth) throw Corrupt{};
    switch (byte()) {
      case kFalse:
      case kTrue:
        break;
      case kInt:
        varint();
        break;
      case kText:
        p_ += count();
        break;
      case kList:
        for (std::size_t n = count(); n > 0; --n) skip();
        break;
      case kIntMap:
        for (std::size_t n = count(); n > 0; --n) {
          varint();
          skip();
        }
        break;
      case kTextMap:
        for (std::size_t n = count(); n > 0; --n) {
          key();
          skip();
        }
        break;
      default:
        throw Corrupt{};
    }
    --depth_;
  }

  template <class M>
  void member(M& m) {
    if constexpr (kChronicle<M>)
      chronicle(m);
    else
      value(m);
  }

  void chronicle(TextLog& out) {
    expect(kIntMap);
    const std::size_t n = count();
    out.clear();
    for (std::size_t i = 0; i < n; ++i) {
      denseKey(i);
      out.push_back(textView());
    }
  }

  // Members come back in the order they were written, so each key is first tried against the
  // member at the same position (one integer comparison once the key list has it); a file with a
  // member missing, extra or moved falls back to looking each key up by name.
  template <class T>
  void structure(T& obj) {
    expect(kTextMap);
    const std::size_t n = count();
    const auto& names = fieldNames<T>();
    auto& seenAt = seenAt_[kSchema<T>];
    if (seenAt.empty()) seenAt.assign(names.size(), nullptr);

    std::size_t taken = 0;
    std::size_t found = 0;  // members read, not skipped
    std::size_t pos = 0;
    bool inOrder = true;
    visitStruct(obj, [&](const char* name, auto& m) {
      const std::size_t at = pos++;
      if (!inOrder || taken == n) return;
      const unsigned char* mark = p_;
      const std::size_t keysBefore = dict_.size();
      const std::string_view k = key();
      if (k.data() != seenAt[at]) {
        if (k != name) {
          p_ = mark;
          dict_.resize(keysBefore);
          inOrder = false;
          return;
        }
        seenAt[at] = k.data();
      }
      member(m);
      ++taken;
      ++found;
    });
    for (; taken < n; ++taken) {
      const std::string_view k = key();
      const auto it = std::find(names.begin(), names.end(), k);
      if (it == names.end()) {
        skip();
        continue;
      }
      const auto want = static_cast<std::size_t>(it - names.begin());
      std::size_t i = 0;
      visitStruct(obj, [&](const char*, auto& m) {
        if (i++ == want) member(m);
      });
      ++found;
    }
    // A person is stored with every member ("state" only since a later format). Requiring them
    // also means each person takes dozens of bytes of the file, so no small file can make the
    // decoder build millions of empty ones.
    if constexpr (std::is_same_v<T, Person>) {
      if (found + 1 < names.size()) throw Corrupt{};
    }
  }

  const unsigned char* p_;
  const unsigned char* end_;
  std::vector<std::string_view> dict_;
  // Per struct kind and member position: where in the file the key last seen there is spelled.
  // Equal spellings of a remembered key share that place, so one pointer comparison checks it.
  std::array<std::vector<const char*>, kSchemas> seenAt_;
  int depth_ = 0;
};

// Checks the frame (length, CRC, magic, version, kind) and hands the top-level map to `body`,
// which must consume it whole. Decodes into temporaries so a failure leaves the caller's state.
template <class Body>
bool decodeFile(std::string_view bytes, Store kind, Body&& body) {
  if (bytes.size() < sizeof kMagic + 2 + kCrcSize) return false;
  const std::size_t payload = bytes.size() - kCrcSize;
  const auto* tail = reinterpret_cast<const unsigned char*>(bytes.data() + payload);
  if (crc32(bytes.substr(0, payload)) != load32(tail)) return false;
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return false;
  try {
    Reader r(bytes.substr(sizeof kMagic, payload - sizeof kMagic));
    const std::uint64_t version = r.varint();
    if (version == 0 || version > kFormatVersion) return false;
    if (r.byte() != static_cast<std::uint8_t>(kind)) return false;
    body(r);
    return r.atEnd();
  } catch (const Corrupt&) {
    return false;
  }
}

template <class T>
std::string encodeOne(Store kind, const char* key, const T& v, std::size_t sizeHint) {
  Writer w(sizeHint);
  w.header(kind);
  w.beginTextMap(1);
  w.key(key);
  w.value(v);
  return w.finish();
}

template <class T>
bool decodeOne(std::string_view bytes, Store kind, const char* key, T& out,
               std::vector<int>* stateless = nullptr) {
  T got{};
  std::vector<int> missing;
  const bool ok = decodeFile(bytes, kind, [&](Reader& r) {
    r.stateless = &missing;
    bool found = false;
    r.textMap([&](std::string_view k) {
      if (k != key) return false;
      r.value(got);
      found = true;
      return true;
    });
    if (!found) throw Corrupt{};
  });
  if (ok) {
    out = std::move(got);
    if (stateless) *stateless = std::move(missing);
  }
  return ok;
}

constexpr const char* kEventKeys[3] = {"MYEventData", "MYTargetData_child", "MYTargetData_wang"};

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
#if defined(__x86_64__)
  static const bool machine = __builtin_cpu_supports("sse4.2");
  if (machine) return ~crcMachine(0xFFFFFFFFu, p, bytes.size());
#endif
  return ~crcTables(0xFFFFFFFFu, p, bytes.size());
}

std::string encodeSave(const FamilyRecord& rec) {
  // Sized once up front: growing a buffer of megabytes copies it all again.
  std::size_t size = 4096 + rec.NPCData.size() * 160 + rec.record.size() * 8;
  size += rec.record.textSize();
  for (const Person& p : rec.NPCData) size += p.name.size() + p.family.size() + p.state.size();
  return encodeOne(Store::Save, "SavaData", rec, size);
}

std::string encodeEvents(const EventTargets& ev) {
  const TargetTable* tables[3] = {&ev.MYTargetData, &ev.MYTargetData_child, &ev.MYTargetData_wang};
  Writer w(4096);
  w.header(Store::Events);
  w.beginTextMap(3);
  for (int i = 0; i < 3; ++i) {
    w.key(kEventKeys[i]);
    w.value(*tables[i]);
  }
  return w.finish();
}

std::string encodeHistory(const HallOfFame& list) {
  return encodeOne(Store::History, "history", list, 1024);
}

std::string encodeChengjiu(const Chengjiu& flags) {
  Writer w(256);
  w.header(Store::Chengjiu);
  w.beginTextMap(1);
  w.key("chengjiu");
  w.beginTextMap(flags.size());
  for (std::size_t i = 0; i < flags.size(); ++i) {
    w.key(kChengjiuIds[i]);
    w.value(flags[i]);
  }
  return w.finish();
}

bool decodeSave(std::string_view bytes, FamilyRecord& out, std::vector<int>* stateless,
                int* repaired) {
  FamilyRecord got;
  std::vector<int> missing;
  if (!decodeOne(bytes, Store::Save, "SavaData", got, &missing)) return false;
  const int fixes = repairRecord(got);
  if (fixes < 0) return false;
  out = std::move(got);
  if (stateless) *stateless = std::move(missing);
  if (repaired) *repaired = fixes;
  return true;
}

bool decodeHistory(std::string_view bytes, HallOfFame& out) {
  return decodeOne(bytes, Store::History, "history", out);
}

bool decodeEvents(std::string_view bytes, EventTargets& out, int* repaired) {
  EventTargets got;
  TargetTable* tables[3] = {&got.MYTargetData, &got.MYTargetData_child, &got.MYTargetData_wang};
  const bool ok = decodeFile(bytes, Store::Events, [&](Reader& r) {
    bool found[3] = {false, false, false};
    r.textMap([&](std::string_view k) {
      for (int i = 0; i < 3; ++i)
        if (k == kEventKeys[i]) {
          r.value(*tables[i]);
          found[i] = true;
          return true;
        }
      return false;
    });
    if (!found[0] || !found[1] || !found[2]) throw Corrupt{};
  });
  if (!ok) return false;
  const int fixes = repairTargets(got);
  out = std::move(got);
  if (repaired) *repaired = fixes;
  return true;
}

bool decodeChengjiu(std::string_view bytes, Chengjiu& out) {
  Chengjiu got{};
  const bool ok = decodeFile(bytes, Store::Chengjiu, [&](Reader& r) {
    bool found = false;
    r.textMap([&](std::string_view k) {
      if (k != "chengjiu") return false;
      found = true;
      r.textMap([&](std::string_view id) {
        const auto it = std::find(kChengjiuIds.begin(), kChengjiuIds.end(), id);
        if (it == kChengjiuIds.end()) return false;
        r.value(got[static_cast<std::size_t>(it - kChengjiuIds.begin())]);
        return true;
      });
      return true;
    });
    if (!found) throw Corrupt{};
  });
  if (ok) out = got;
  return ok;
}

// ---------------------------------------------------------------------------------------------
// The journal of the game in progress

namespace {

constexpr char kJournalMagic[4] = {'Q', 'Q', 'J', 'L'};
constexpr std::size_t kFrameSize = 2 * kCrcSize;  // length and checksum before each record
constexpr std::size_t kHeaderSize = sizeof kJournalMagic + 1 + 2 * kCrcSize;
constexpr std::uint32_t kJournalVersion = 1;

void put32(std::string& out, std::uint32_t v) {
  for (std::size_t i = 0; i < kCrcSize; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
std::uint32_t get32(std::string_view bytes, std::size_t at) {
  return load32(reinterpret_cast<const unsigned char*>(bytes.data() + at));
}

// What became of one member between two saves: the same; sent whole; for a list, the first
// elements kept and the rest sent; for the persons, the ones that differ or are new.
struct Change {
  bool changed = false;
  std::size_t keep = 0;
  std::vector<std::size_t> persons;
};

template <class M>
constexpr bool kLog = kIsAppendLog<M> || kChronicle<M>;

// How many leading elements of two lists are the same without comparing them: a log knows that of
// another of its history.
template <class M>
std::size_t agreed(const M& was, const M& now) {
  if constexpr (kLog<M>)
    return was.agreedWith(now);
  else
    return 0;
}

template <class M>
Change changeOf(const M& was, const M& now) {
  Change c;
  if constexpr (std::is_same_v<M, PersonStore>) {
    // Only the persons the step handed out for change can have changed. The builds with
    // assertions compare the others too, to catch a person changed past the store's access (through
    // a reference kept from before the last save).
    const std::size_t common = std::min(was.size(), now.size());
    for (std::size_t from = 0; from < common; from += PersonStore::kBlock) {
      const bool block = now.blockMayDiffer(was, from / PersonStore::kBlock);
#ifdef NDEBUG
      if (!block) continue;
#endif
      const std::size_t to = std::min(from + PersonStore::kBlock, common);
      for (std::size_t i = from; i < to; ++i) {
        const bool marked = block && now.mayDiffer(was, i);
#ifdef NDEBUG
        if (!marked) continue;
#endif
        if (was[i] == now[i]) continue;
        if (!marked) throw std::logic_error("person " + std::to_string(i) + " changed unmarked");
        c.persons.push_back(i);
      }
    }
    for (std::size_t i = common; i < now.size(); ++i) c.persons.push_back(i);
    c.changed = !c.persons.empty() || was.size() != now.size();
  } else if constexpr (IsVector<M>::value || kLog<M>) {
    const auto common = static_cast<std::ptrdiff_t>(std::min(was.size(), now.size()));
    const auto from = static_cast<std::ptrdiff_t>(agreed(was, now));
    c.keep = static_cast<std::size_t>(
        std::mismatch(was.begin() + from, was.begin() + common, now.begin() + from).first -
        was.begin());
    c.changed = c.keep != was.size() || c.keep != now.size();
  } else {
    c.changed = !(was == now);
  }
  return c;
}

template <class M>
void writeChange(Writer& w, const Change& c, M& was, const M& now) {
  if constexpr (std::is_same_v<M, PersonStore>) {
    w.beginList(2);
    w.value(static_cast<std::int64_t>(now.size()));
    w.beginIntMap(c.persons.size());
    was.resize(now.size());
    for (std::size_t id : c.persons) {
      w.intMapKey(static_cast<std::int64_t>(id));
      w.value(now[id]);
      was[id] = now[id];
    }
  } else if constexpr (IsVector<M>::value || kLog<M>) {
    w.beginList(2);
    w.value(static_cast<std::int64_t>(c.keep));
    w.beginList(now.size() - c.keep);
    for (std::size_t i = c.keep; i < now.size(); ++i) w.value(now[i]);
    if constexpr (kLog<M>) {
      was.catchUp(now, c.keep);
    } else {
      was.resize(c.keep);
      was.insert(was.end(), now.begin() + static_cast<std::ptrdiff_t>(c.keep), now.end());
    }
  } else {
    w.value(now);
    was = now;
  }
}

template <class M>
void readChange(Reader& r, M& m) {
  if constexpr (std::is_same_v<M, PersonStore>) {
    if (r.list() != 2) throw Corrupt{};
    std::int64_t total = 0;
    r.value(total);
    const std::size_t sent = r.intMap();
    const std::size_t had = m.size();
    // Every person a step adds comes with it.
    if (total < 0 || static_cast<std::uint64_t>(total) > had + sent) throw Corrupt{};
    const auto n = static_cast<std::size_t>(total);
    m.resize(n);
    std::vector<bool> added(n > had ? n - had : 0, false);
    std::size_t fresh = 0;
    for (std::size_t k = 0; k < sent; ++k) {
      const std::int64_t id = r.mapKey();
      if (id < 0 || static_cast<std::size_t>(id) >= n) throw Corrupt{};
      const auto i = static_cast<std::size_t>(id);
      m[i] = Person{};
      r.value(m[i]);
      if (i >= had && !added[i - had]) added[i - had] = true, ++fresh;
    }
    if (fresh != added.size()) throw Corrupt{};
  } else if constexpr (IsVector<M>::value || kLog<M>) {
    if (r.list() != 2) throw Corrupt{};
    std::int64_t keep = 0;
    r.value(keep);
    if (keep < 0 || static_cast<std::uint64_t>(keep) > m.size()) throw Corrupt{};
    std::vector<typename M::value_type> tail;
    r.value(tail);
    if constexpr (kChronicle<M>) {
      m.resize(static_cast<std::size_t>(keep));
      for (const std::string& line : tail) m.push_back(line);
    } else {
      const auto apply = [&](auto& v) {
        v.resize(static_cast<std::size_t>(keep));
        v.insert(v.end(), std::make_move_iterator(tail.begin()),
                 std::make_move_iterator(tail.end()));
      };
      if constexpr (kIsAppendLog<M>)
        m.rewrite(apply);
      else
        apply(m);
    }
  } else {
    r.value(m);
  }
}

// The records of a journal that follow its base, in order, up to the first that is torn or
// damaged.
struct Framed {
  std::vector<std::string_view> records;
  JournalState state = JournalState::Whole;
};

Framed frameJournal(std::uint32_t baseCrc, std::string_view j) {
  Framed out;
  if (j.empty()) return out;
  // A header cut short: the journal was being made when the game stopped, and holds nothing yet.
  if (j.size() < kHeaderSize) {
    out.state = JournalState::Torn;
    return out;
  }
  const std::size_t headCrcAt = kHeaderSize - kCrcSize;
  if (std::memcmp(j.data(), kJournalMagic, sizeof kJournalMagic) != 0 ||
      static_cast<std::uint8_t>(j[sizeof kJournalMagic]) != kJournalVersion ||
      crc32(j.substr(0, headCrcAt)) != get32(j, headCrcAt)) {
    out.state = JournalState::Damaged;
    return out;
  }
  // Left from before the base was written again, which holds all of it.
  if (get32(j, sizeof kJournalMagic + 1) != baseCrc) {
    out.state = JournalState::Stale;
    return out;
  }
  std::size_t at = kHeaderSize;
  while (at < j.size()) {
    const std::string_view rest = j.substr(at);
    // The end of a write the game did not live to finish: a frame cut short, or room the file
    // system had given the file before its bytes arrived.
    const bool zeros = std::all_of(rest.begin(), rest.end(), [](char c) { return c == 0; });
    if (rest.size() < kFrameSize || zeros) {
      out.state = JournalState::Torn;
      return out;
    }
    const std::uint32_t len = get32(j, at);
    if (len > rest.size() - kFrameSize) {
      out.state = JournalState::Torn;
      return out;
    }
    const std::string_view payload = rest.substr(kFrameSize, len);
    if (len == 0 || crc32(payload) != get32(j, at + kCrcSize)) {
      out.state = kFrameSize + len == rest.size() ? JournalState::Torn : JournalState::Damaged;
      return out;
    }
    out.records.push_back(payload);
    at += kFrameSize + len;
  }
  return out;
}

// Applies one record to `rec`; false when it does not decode or is out of its place. `rec` may
// then be half changed.
bool applyRecord(std::string_view payload, std::uint64_t seq, FamilyRecord& rec) {
  try {
    Reader r(payload);
    if (r.varint() != seq) return false;
    r.textMap([&](std::string_view k) {
      bool found = false;
      visitFamily(rec, [&](const char* name, auto& m) {
        if (found || k != name) return;
        found = true;
        readChange(r, m);
      });
      return found;
    });
    return r.atEnd();
  } catch (const Corrupt&) {
    return false;
  }
}

}  // namespace

std::uint32_t baseCrcOf(std::string_view base) {
  return base.size() < kCrcSize ? 0 : get32(base, base.size() - kCrcSize);
}

std::string journalHeader(std::uint32_t baseCrc) {
  std::string out(kJournalMagic, sizeof kJournalMagic);
  out.push_back(static_cast<char>(kJournalVersion));
  put32(out, baseCrc);
  put32(out, crc32(out));
  return out;
}

std::string journalStep(FamilyRecord& disk, const FamilyRecord& now) {
  std::vector<void*> at;
  visitFamily(disk, [&](const char*, auto& m) { at.push_back(&m); });
  std::vector<Change> changes;
  changes.reserve(at.size());
  std::size_t changed = 0;
  visitFamily(now, [&](const char*, const auto& m) {
    using M = std::remove_cvref_t<decltype(m)>;
    changes.push_back(changeOf(*static_cast<const M*>(at[changes.size()]), m));
    changed += changes.back().changed ? 1 : 0;
  });
  Writer w(1024);
  w.beginTextMap(changed);
  std::size_t i = 0;
  visitFamily(now, [&](const char* key, const auto& m) {
    using M = std::remove_cvref_t<decltype(m)>;
    const Change& c = changes[i];
    M& was = *static_cast<M*>(at[i++]);
    if (!c.changed) return;
    w.key(key);
    writeChange(w, c, was, m);
  });
  disk.NPCData.madeEqualTo(now.NPCData);
  return w.take();
}

std::string journalRecord(std::uint64_t seq, std::string_view step) {
  Writer w(16);
  w.count(seq);
  std::string payload = w.take();
  payload += step;
  std::string out;
  out.reserve(kFrameSize + payload.size());
  put32(out, static_cast<std::uint32_t>(payload.size()));
  put32(out, crc32(payload));
  out += payload;
  return out;
}

bool decodeSaveFiles(std::string_view base, std::string_view journal, FamilyRecord& out,
                     JournalRead* read, std::vector<int>* stateless, int* repaired) {
  FamilyRecord got;
  std::vector<int> missing;
  if (!decodeOne(base, Store::Save, "SavaData", got, &missing)) return false;
  const Framed f = frameJournal(baseCrcOf(base), journal);
  JournalRead info;
  info.state = f.state;
  std::size_t applied = 0;
  while (applied < f.records.size() && applyRecord(f.records[applied], applied + 1, got)) ++applied;
  if (applied < f.records.size()) {
    // A record that passed its checksum but does not fit: the steps before it are played again on
    // the base, which the failed one may have half changed.
    info.state = JournalState::Damaged;
    got = FamilyRecord{};
    if (!decodeOne(base, Store::Save, "SavaData", got, &missing)) return false;
    for (std::size_t i = 0; i < applied; ++i) applyRecord(f.records[i], i + 1, got);
  }
  info.steps = applied;
  const int fixes = repairRecord(got);
  if (fixes < 0) return false;
  out = std::move(got);
  if (stateless) *stateless = std::move(missing);
  if (repaired) *repaired = fixes;
  if (read) *read = info;
  return true;
}

}  // namespace qq::saves
