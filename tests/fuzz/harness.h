// What each fuzz target does with one input. The libFuzzer programs call these, and the normal test
// build runs every kept input through them, so a fault the fuzzers once found stays fixed under
// GCC too. Each one aborts when it finds the game misbehaving (a crash, an escaped exception or a
// broken round trip); sanitizers report the rest.
#pragma once

#include <filesystem>
#include <string_view>

#include "game/saves.h"

namespace qq::fuzz {

// The store decoder on `input` with its checksum made right, so mutations reach the values; a
// file that decodes must encode and decode to the same value again.
void store(saves::Store kind, std::string_view input);

// `input` as the journal beside a small sound base, with each frame's checksum made right so
// mutations reach the steps: whatever of it is played onto the base gives a clan that encodes and
// decodes to itself.
void journal(std::string_view input);

// The first byte picks a data table, the rest replaces it in a copy of the real tables under
// `resDir`; loading refuses it with a TableError or takes it.
void tables(const std::filesystem::path& resDir, std::string_view input);

// `input` as a page layout; making a screen of it succeeds or names the fault.
void layout(std::string_view input);

// `input` as rich text: parsed, stripped and broken into lines of every width.
void richText(std::string_view input);

// `input` as the game in progress (checksum made right) beside real event targets: continued
// from the title page and played by the bot for a few years. Answers how many year openings it
// reached.
int play(const std::filesystem::path& resDir, std::string_view input);

}  // namespace qq::fuzz
