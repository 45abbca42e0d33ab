// What the worship page says of a petition: what the head asks, the heading of its checks, each
// check's condition and what the heard petition did.
#pragma once

#include <string>

#include "game/petition.h"

namespace qq {

struct PetitionText {
  const char* ask;      // what the head asks for, after "家主" and the head's name
  const char* heading;  // the heading of the check panel
};
// By petition, 1..8 (drawPetition).
const PetitionText& petitionText(int event);

// The condition as shown, sign then threshold: ">=45", "<30".
std::string conditionText(const PetitionCheck& check);

// The words the page tells a heard petition with.
std::string petitionStory(const PetitionOutcome& o);

}  // namespace qq
