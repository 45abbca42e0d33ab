// The byte encoding of the four store files. Every file is one tagged value that describes itself:
//
//   "QQSV" | format version (varint) | store kind (byte) | value | CRC-32C of all bytes before it
//
// A value is a tag byte and its body: false, true, an integer (zigzag varint), a text (length and
// UTF-8 bytes), a list (count and values), a map with integer keys (count, then key and value in
// turn) or a map with text keys. Keys of text-keyed maps are interned: a key's first appearance
// carries its bytes and later ones refer back to it, which keeps a clan of thousands small without
// losing any name. Maps keep the order of their members; integer keys stay integers.
//
// Encoding walks the structs through their visitors and decoding fills them the same way, with no
// tree in between. A decode either fills the whole target or leaves it exactly as it was.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/achievements.h"
#include "game/family.h"
#include "game/stored_state.h"

namespace qq::saves {

enum class Store : std::uint8_t { Save = 1, Events = 2, History = 3, Chengjiu = 4 };

// Files of a newer format than this are refused rather than half understood.
inline constexpr std::uint32_t kFormatVersion = 1;

std::string encodeSave(const FamilyRecord& rec);
std::string encodeEvents(const EventTargets& ev);
std::string encodeHistory(const HallOfFame& list);
std::string encodeChengjiu(const Chengjiu& flags);

// False when the bytes are not a whole, undamaged file of that store written by this format or an
// older one, or hold a value that cannot be repaired; `out` is then untouched. `stateless`, when
// given, receives the ids of the persons stored without "state" (an earlier format), who come back
// with it empty. `repaired`, when given, receives how many impossible values were put right.
bool decodeSave(std::string_view bytes, FamilyRecord& out, std::vector<int>* stateless = nullptr,
                int* repaired = nullptr);
bool decodeEvents(std::string_view bytes, EventTargets& out, int* repaired = nullptr);
bool decodeHistory(std::string_view bytes, HallOfFame& out);
bool decodeChengjiu(std::string_view bytes, Chengjiu& out);

// The CRC-32C that ends every file.
std::uint32_t crc32(std::string_view bytes);

// The game in progress is kept as a base, the save file above, and a journal beside it of the
// steps played since, so that a step writes what it changed rather than the whole clan:
//
//   header:  "QQJL" | version (byte) | CRC-32C ending the base it follows | CRC-32C of the header
//   records: payload length (u32 LE) | CRC-32C of the payload (u32 LE) | payload
//   payload: number of the record, from 1 (varint) | the step as a map of changed members
//
// In a step, a list member is its first elements kept and the rest, the persons are the ones that
// differ or are new by id, and any other member is its new value. A journal whose header names
// another base is left from before that base was written, which holds all of it.

enum class JournalState : std::uint8_t {
  Whole,    // every record read (or no journal)
  Torn,     // the last write was cut short by a stop: that step is lost, the earlier ones kept
  Damaged,  // a record that is not the torn end: the steps from there on are lost
  Stale,    // the journal of an earlier base, ignored
};

struct JournalRead {
  JournalState state = JournalState::Whole;
  std::size_t steps = 0;  // records played onto the base
};

// The checksum that ends a base file, which its journal names.
std::uint32_t baseCrcOf(std::string_view base);
std::string journalHeader(std::uint32_t baseCrc);
// The step from `disk` to `now`, as a record's payload after its number; `disk` becomes `now`.
// Of the persons it compares only the blocks `now` handed out for change since `disk` was made
// equal to it (PersonStore::mayDiffer), every block when it never was.
std::string journalStep(FamilyRecord& disk, const FamilyRecord& now);
// One framed record of the journal: record number `seq` holding `step`.
std::string journalRecord(std::uint64_t seq, std::string_view step);
// The base with its journal played onto it, as decodeSave; false when the base cannot be used.
// The steps up to a torn or damaged record are kept; `read` tells how the journal was found.
bool decodeSaveFiles(std::string_view base, std::string_view journal, FamilyRecord& out,
                     JournalRead* read = nullptr, std::vector<int>* stateless = nullptr,
                     int* repaired = nullptr);

}  // namespace qq::saves
