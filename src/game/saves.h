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

#include "game/game_data.h"

namespace qq::saves {

enum class Store : std::uint8_t { Save = 1, Events = 2, History = 3, Chengjiu = 4 };

// Files of a newer format than this are refused rather than half understood.
inline constexpr std::uint32_t kFormatVersion = 1;

using HallList = std::array<HallEntry, 10>;

std::string encodeSave(const FamilyRecord& rec);
std::string encodeEvents(const EventTargets& ev);
std::string encodeHistory(const HallList& list);
std::string encodeChengjiu(const Chengjiu& flags);

// False when the bytes are not a whole, undamaged file of that store written by this format or an
// older one, or hold a value that cannot be repaired; `out` is then untouched. `stateless`, when
// given, receives the ids of the persons stored without "state" (an earlier format), who come back
// with it empty. `repaired`, when given, receives how many impossible values were put right.
bool decodeSave(std::string_view bytes, FamilyRecord& out, std::vector<int>* stateless = nullptr,
                int* repaired = nullptr);
bool decodeEvents(std::string_view bytes, EventTargets& out, int* repaired = nullptr);
bool decodeHistory(std::string_view bytes, HallList& out);
bool decodeChengjiu(std::string_view bytes, Chengjiu& out);

// The CRC-32C that ends every file.
std::uint32_t crc32(std::string_view bytes);

}  // namespace qq::saves
