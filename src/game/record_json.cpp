/*
 * Turns a family record into ordered JSON and back by walking its fields with visitFamily and
 * visitFields, so both directions take their keys from the same visitors. toJ and fromJ choose the
 * form of one value from its C++ type at compile time and call themselves for nested values. On
 * the way in, structFrom matches object keys to members, denseObject checks the numbered objects,
 * and each passes down the path reached so far. A mismatch throws Bad with that path, which
 * fromJson alone catches and turns into its error text.
 */
#include "game/record_json.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <type_traits>

namespace qq {

namespace {

using Json = nlohmann::ordered_json;

// Lets fromJ tell fixed-size arrays from growing lists: a std::array has no clear or emplace_back,
// and its length must match the JSON list exactly.
template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
Json toJ(const T& v) {
  if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> ||
                std::is_same_v<T, std::string>) {
    return Json(v);
  } else if constexpr (Term<T>) {
    // Types with words of their own are taken before plain enums, so an enum that is also a Term
    // is written as its word and not as its number. fromJ keeps the same order, and the two must
    // agree for a record to survive the round trip.
    return Json(std::string(toText(v)));
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(v));
  } else if constexpr (std::is_same_v<T, Talent>) {
    return Json::array({v.aptitude, v.gift});
  } else if constexpr (std::is_same_v<T, Wangchao>) {
    return Json::array({v.name, v.years});
  } else if constexpr (std::is_same_v<T, TreeData>) {
    Json o = Json::object();
    for (const auto& [k, id] : v.entries) o[k] = id;
    return o;
  } else if constexpr (std::is_same_v<T, PersonStore>) {
    Json o = Json::object();
    for (std::size_t i = 0; i < v.size(); ++i) {
      // The reference is used only until the next person is added: an ordered object keeps its
      // entries in a vector, so an insertion may move them.
      Json& p = o[std::to_string(i)];
      p = Json::object();
      visitFields(v[i], [&](const char* key, const auto& m) { p[key] = toJ(m); });
    }
    return o;
  } else {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(toJ(e));
    return a;
  }
}

// Thrown by the readers below at the first mismatch. `where` holds the path of the value followed
// by what was expected there.
struct Bad {
  std::string where;
};

template <class T>
void fromJ(const Json& j, T& v, const std::string& at) {
  // bool counts as an integral type too, so it is handled first; in the integer branch, true and
  // false would be refused as not being numbers.
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) throw Bad{at + " 应是 true/false"};
    v = j.get<bool>();
  } else if constexpr (Term<T>) {
    const std::optional<T> term = j.is_string() ? fromText<T>(j.get<std::string>()) : std::nullopt;
    if (!term) {
      std::string words;
      for (const T w : allOf<T>())
        words += (words.empty() ? "\"" : "、\"") + std::string(toText(w)) + "\"";
      throw Bad{at + " 应是 " + words + " 之一"};
    }
    v = *term;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> n{};
    fromJ(j, n, at);
    v = static_cast<T>(n);
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer()) throw Bad{at + " 应是整数"};
    // The number is read wide and compared with the limits of T before it is narrowed, so
    // 3000000000 meant for a 32-bit int is refused instead of wrapping to a negative value.
    const auto x = j.get<long long>();
    if (x < std::numeric_limits<T>::min() || x > std::numeric_limits<T>::max())
      throw Bad{at + " 超出范围"};
    v = static_cast<T>(x);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) throw Bad{at + " 应是文本"};
    v = j.get<std::string>();
  } else if constexpr (std::is_same_v<T, Talent> || std::is_same_v<T, Wangchao>) {
    if (!j.is_array() || j.size() != 2) throw Bad{at + " 应是两项的列表"};
    if constexpr (std::is_same_v<T, Talent>) {
      fromJ(j[0], v.aptitude, at + "/0");
      fromJ(j[1], v.gift, at + "/1");
    } else {
      fromJ(j[0], v.name, at + "/0");
      fromJ(j[1], v.years, at + "/1");
    }
  } else if constexpr (std::is_same_v<T, TreeData>) {
    if (!j.is_object()) throw Bad{at + " 应是对象"};
    v.entries.clear();
    for (const auto& [k, id] : j.items())
      fromJ(id, v.entries.emplace_back(k, 0).second, at + "/" + k);
  } else if constexpr (kIsAppendLog<T>) {
    // The log is not filled in place: its items are read into a plain vector and assigned in one
    // go.
    std::vector<typename T::value_type> items;
    fromJ(j, items, at);
    v = std::move(items);
  } else if constexpr (IsStdArray<T>::value) {
    if (!j.is_array() || j.size() != v.size())
      throw Bad{at + " 应是 " + std::to_string(v.size()) + " 项的列表"};
    for (std::size_t i = 0; i < v.size(); ++i) fromJ(j[i], v[i], at + "/" + std::to_string(i));
  } else {
    if (!j.is_array()) throw Bad{at + " 应是列表"};
    v.clear();
    for (std::size_t i = 0; i < j.size(); ++i)
      fromJ(j[i], v.emplace_back(), at + "/" + std::to_string(i));
  }
}

// An object keyed "0", "1", ... in order: person ids and chronicle line numbers are dense.
template <class Fn>
void denseObject(const Json& j, const std::string& at, Fn&& each) {
  if (!j.is_object()) throw Bad{at + " 应是对象"};
  std::size_t i = 0;
  for (const auto& [k, v] : j.items()) {
    // Comparing with the text of the counter refuses gaps, a wrong order and leading zeros alike.
    // For keys "0", "2" under /NPCData the message is "/NPCData/2 编号应为 1". The position in the
    // object thus equals the id, and callers can simply append.
    if (k != std::to_string(i)) throw Bad{at + "/" + k + " 编号应为 " + std::to_string(i)};
    each(v, at + "/" + k);
    ++i;
  }
}

// Fills the members named in `j`; an unknown name is an error, so a mistyped key in the
// simulator's `set` is told rather than silently ignored.
template <class T, class Visit, class Member>
void structFrom(const Json& j, T& obj, const std::string& at, Visit&& visit, Member&& member) {
  if (!j.is_object()) throw Bad{at + " 应是对象"};
  for (const auto& item : j.items()) {
    // Named, not bound: clang before 16 cannot capture a structured binding in a lambda.
    const std::string& k = item.key();
    const Json& v = item.value();
    bool known = false;
    visit(obj, [&](const char* key, auto& m) {
      // The visitor cannot be stopped midway, so it still runs over the remaining fields after a
      // match; `known` makes those calls do nothing.
      if (known || k != key) return;
      known = true;
      member(v, m, at + "/" + k);
    });
    if (!known) throw Bad{at + "/" + k + " 不是记录的键"};
  }
}

}  // namespace

Json toJson(const FamilyRecord& rec) {
  Json out = Json::object();
  visitFamily(rec, [&](const char* key, const auto& m) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(m)>, TextLog>) {
      Json o = Json::object();
      for (std::size_t i = 0; i < m.size(); ++i) o[std::to_string(i)] = m[i];
      out[key] = std::move(o);
    } else {
      out[key] = toJ(m);
    }
  });
  return out;
}

bool fromJson(const Json& j, FamilyRecord& rec, std::string* err) {
  // Everything is read into a fresh record, which supplies the values of keys that `j` leaves out.
  // Readers may stop halfway and leave `got` partly filled; `rec` is replaced only after the whole
  // of `j` was accepted.
  FamilyRecord got;
  try {
    const auto visitF = [](FamilyRecord& f, auto&& v) { visitFamily(f, v); };
    structFrom(j, got, "", visitF, [&](const Json& v, auto& m, const std::string& at) {
      using M = std::remove_cvref_t<decltype(m)>;
      if constexpr (std::is_same_v<M, PersonStore>) {
        // People are appended from here on, so the store must start empty for key "0" to become id
        // 0.
        m.clear();
        denseObject(v, at, [&](const Json& pj, const std::string& pat) {
          const auto visitP = [](Person& p, auto&& f) { visitFields(p, f); };
          structFrom(
              pj, m.emplace_back(), pat, visitP,
              [](const Json& x, auto& field, const std::string& fat) { fromJ(x, field, fat); });
        });
      } else if constexpr (std::is_same_v<M, TextLog>) {
        std::vector<std::string> lines;
        denseObject(v, at, [&](const Json& line, const std::string& lat) {
          fromJ(line, lines.emplace_back(), lat);
        });
        m = std::move(lines);
      } else {
        fromJ(v, m, at);
      }
    });
  } catch (const Bad& b) {
    if (err) *err = b.where.empty() ? "/" : b.where;
    return false;
  }
  rec = std::move(got);
  return true;
}

}  // namespace qq
