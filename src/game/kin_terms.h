// What one person calls another: the Chinese kinship terms read off the paths between two persons
// of the clan, from a table of chains of steps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/kinship.h"

namespace qq {

struct KinTerm {
  std::string term;       // what the first person calls the second
  std::vector<int> path;  // the persons from the first to the second along that relation
};

// Every distinct relation from `a` to `b` (blood, by marriage, or both), closest first; empty when
// the record knows no link between them. `a == b` gives "本人".
std::vector<KinTerm> findKinship(const KinGraph& g, int a, int b);

// The term the table gives for a chain of steps such as "f,ob" or "w,xb,s", or "" when the table
// has none. Steps: f m (parents), h w (partners), s d (children), ob lb os ls (elder and younger
// brothers and sisters), xb xs (brothers or sisters of either age); after a chain that ends in the
// first person's generation or above it, ">" or "<" tells whether the other is older or younger.
std::string_view kinshipTerm(std::string_view chain);
// How many chains the table names.
int kinshipTableSize();

// Chinese numerals for 0..99, as kinship texts count generations.
std::string chineseNumber(int n);

}  // namespace qq
