// The read-only data tables of the resource tree, typed. All of them are read and checked once at
// start-up; a missing or malformed table stops the game there with a message naming the file and
// the member, instead of misbehaving years into a game.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qq {

struct TableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One event target. "type", "count" and "value" are drawn anew for every game.
struct TargetEntry {
  std::string key;
  int EventID = 0;
  std::string Txt;
  std::string doVerb;  // "do" in the file: the verb shown before the text for grown members
  int die = 0;
  int del = 0;
  int type = 0;   // attribute index 0..6
  int count = 0;  // 0 or 1: which side of the threshold succeeds
  int value = 0;  // threshold 15..84
  bool operator==(const TargetEntry&) const = default;
};
using TargetTable = std::vector<TargetEntry>;  // file order

// Calls v(key, member) for the members an event target keeps in the event store ("key" is the
// entry's own key and not a member).
template <class T, class V>
void visitFields(T& t, V&& v) requires std::is_same_v<std::remove_const_t<T>, TargetEntry> {
  v("EventID", t.EventID);
  v("Txt", t.Txt);
  v("do", t.doVerb);
  v("die", t.die);
  v("del", t.del);
  v("type", t.type);
  v("count", t.count);
  v("value", t.value);
}

struct HistoryEntry {
  std::string key;
  int Year = 0;
  std::string Txt;
  bool war = true;  // "war": false in the file marks a year of peace or of a natural disaster
};

// The earliest calendar year ("Year" in the file) from which an entry may be used; an entry without
// one is there from the start. Before that year every reader passes the entry over as if the table
// did not hold it.
struct Since {
  std::optional<int> Year;
  bool availableIn(int year) const { return !Year || *Year <= year; }
};

struct FamingEntry : Since {
  std::string key;
  int type = 0;         // renown index 0..3
  long long vaule = 0;  // renown needed (the file spells the key so)
  std::string Txt;
};

struct SpNameEntry : Since {
  std::string key;
  std::string shi, wu, shang, yin;
};

struct ItemEntry {
  std::string key;  // the item id as text
  std::string ItemName;
  std::string ItemTxt;
  int ItemCost = 0;
};

struct Talk {
  std::string id;
  std::vector<std::string> lines;  // file order
};

// Texts the pages show that are content rather than rules.
struct TextSection {
  std::string head, body;
};
struct Texts {
  std::string title, subtitle, window_title, tap_hint;
  std::vector<std::string> opening_story;
  std::vector<TextSection> tips;
  // The user agreement as the game shows it where no browser can: its title and opening words,
  // then one section for each heading. Empty when the bundled page is missing.
  std::vector<TextSection> agreement;
};

// The sections of the bundled agreement page: the title (h1) with the paragraphs before the first
// heading, then each heading (h2) with its paragraphs (a blank line apart) and list items (one to
// a line). Tags inside are dropped and the few entities a page of ours uses are decoded.
std::vector<TextSection> agreementSections(std::string_view html);

struct Tables {
  TargetTable TargetData, TargetData_wang, TargetData_child;
  std::vector<HistoryEntry> History;
  std::vector<FamingEntry> faming;
  std::vector<SpNameEntry> spName;
  std::vector<ItemEntry> items;  // ids "0".."n-1"
  std::vector<Talk> dialogue;
  Texts texts;

  // The entry of an item id, or nullptr.
  const ItemEntry* item(int id) const;
  const Talk* talk(const std::string& id) const;
};

// Reads every table under `resDir`; throws TableError naming the file and member at fault.
Tables loadTables(const std::filesystem::path& resDir);

}  // namespace qq
