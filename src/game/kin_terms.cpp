#include "game/kin_terms.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace qq {

namespace {

// Deeper than any clan of the game's years (1821 years, a generation takes at least 13 of them).
constexpr int kMaxDepth = 160;
// Paths kept per common ancestor and per side: a family whose lines cross that often shows the
// closest relations, not every way round.
constexpr std::size_t kMaxPaths = 4;
constexpr std::size_t kMaxRelations = 4;
// Collateral kin this far up are told by their common ancestor rather than by a chain of words.
constexpr int kFarGenerations = 4;
// Blood comes before marriage in the list, the closer before the farther within each.
constexpr int kByMarriage = 1000;

bool male(const Person& p) {
  return p.sex == Sex::Man;
}

// Shortest distance upwards from `x` to each of its ancestors (and 0 to itself).
std::unordered_map<int, int> ancestors(const KinGraph& g, int x) {
  std::unordered_map<int, int> depth{{x, 0}};
  std::vector<int> frontier{x};
  for (int d = 1; d <= kMaxDepth && !frontier.empty(); ++d) {
    std::vector<int> next;
    for (int id : frontier) {
      for (int p : {g.father(id), g.mother(id)}) {
        if (p == kNobody || depth.count(p)) continue;
        depth.emplace(p, d);
        next.push_back(p);
      }
    }
    frontier = std::move(next);
  }
  return depth;
}

// The shortest ways down from `top` to the person whose distances are `dist`: each step goes to a
// child one step closer, so every path found ends there.
void pathsDown(const KinGraph& g, const std::unordered_map<int, int>& dist, int top,
               std::vector<int>& path, std::vector<std::vector<int>>& out) {
  if (out.size() >= kMaxPaths) return;
  path.push_back(top);
  const int here = dist.at(top);
  if (here == 0) {
    out.push_back(path);
  } else {
    for (int c : g.children(top)) {
      auto it = dist.find(c);
      if (it != dist.end() && it->second == here - 1) pathsDown(g, dist, c, path, out);
    }
  }
  path.pop_back();
}

// A blood relation: up from the first person to a common ancestor, then down to the second.
struct BloodPath {
  std::vector<int> up;    // first person .. ancestor
  std::vector<int> down;  // ancestor .. second person
  bool halfSiblings = false;
  int u() const { return static_cast<int>(up.size()) - 1; }
  int d() const { return static_cast<int>(down.size()) - 1; }
};

// Every relation through one common ancestor: its two ways down never meet before it, or the
// relation would be a closer one. A person of a cousin marriage is so related twice over, as a
// mother's father who is also a father's uncle.
std::vector<BloodPath> bloodPaths(const KinGraph& g, int x, int y) {
  std::vector<BloodPath> out;
  if (x == y) return out;
  const auto ax = ancestors(g, x);
  const auto ay = ancestors(g, y);
  auto common = [&](int id) { return ax.count(id) && ay.count(id); };
  std::vector<int> tops;
  for (const auto& entry : ax)
    if (ay.count(entry.first)) tops.push_back(entry.first);
  std::sort(tops.begin(), tops.end(), [&](int a, int b) {
    const int da = ax.at(a) + ay.at(a), db = ax.at(b) + ay.at(b);
    return da != db ? da < db : a < b;
  });
  for (int top : tops) {
    // A couple is one common ancestry: the second of the pair adds nothing new.
    bool partnerFirst = false, partnerShared = false;
    for (int p : g.partners(top)) {
      if (!common(p) || ax.at(p) != ax.at(top) || ay.at(p) != ay.at(top)) continue;
      partnerShared = true;
      if (std::find(tops.begin(), tops.end(), p) < std::find(tops.begin(), tops.end(), top))
        partnerFirst = true;
    }
    if (partnerFirst) continue;
    std::vector<std::vector<int>> ups, downs;
    std::vector<int> scratch;
    pathsDown(g, ax, top, scratch, ups);
    pathsDown(g, ay, top, scratch, downs);
    for (auto& up : ups) {
      std::reverse(up.begin(), up.end());
      for (const auto& down : downs) {
        const bool meet = std::any_of(up.begin(), up.end() - 1, [&](int id) {
          return std::find(down.begin() + 1, down.end(), id) != down.end();
        });
        if (meet) continue;
        BloodPath bp{up, down, false};
        // Half siblings only when both other parents are known: an heir hung under one parent
        // alone may have had the other as well.
        auto other = [&](int child) {
          return g.father(child) == top ? g.mother(child) : g.father(child);
        };
        bp.halfSiblings = bp.u() == 1 && bp.d() == 1 && !partnerShared && other(x) != kNobody &&
                          other(y) != kNobody;
        out.push_back(std::move(bp));
      }
    }
  }
  return out;
}

// The chain of steps of a blood relation, as the table writes it.
std::vector<std::string> bloodChain(const KinGraph& g, const BloodPath& bp) {
  std::vector<std::string> steps;
  const int u = bp.u(), d = bp.d();
  if (d == 0) {
    for (int k = 1; k <= u; ++k) steps.emplace_back(male(g.person(bp.up[k])) ? "f" : "m");
    return steps;
  }
  if (u == 0) {
    for (int k = 1; k <= d; ++k) steps.emplace_back(male(g.person(bp.down[k])) ? "s" : "d");
    return steps;
  }
  for (int k = 1; k < u; ++k) steps.emplace_back(male(g.person(bp.up[k])) ? "f" : "m");
  const int mine = bp.up[static_cast<std::size_t>(u - 1)], theirs = bp.down[1];
  const bool elder = g.olderThan(theirs, mine);
  steps.emplace_back(male(g.person(theirs)) ? (elder ? "ob" : "lb") : (elder ? "os" : "ls"));
  for (int k = 2; k <= d; ++k) steps.emplace_back(male(g.person(bp.down[k])) ? "s" : "d");
  // Cousins and the elder lines' cousins are told apart by age against one's own line.
  if (d >= 2 && d <= u) {
    const int peer = bp.up[static_cast<std::size_t>(u - d)];
    steps.emplace_back(g.olderThan(bp.down.back(), peer) ? ">" : "<");
  }
  return steps;
}

std::string join(const std::vector<std::string>& steps, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t i = from; i < to; ++i) {
    if (!s.empty()) s += ',';
    s += steps[i];
  }
  return s;
}

// The table's term for the chain: as written, then of either age, then without the age mark.
std::string lookup(std::vector<std::string> steps) {
  auto either = [](std::vector<std::string> s) {
    for (std::string& t : s) {
      if (t == "ob" || t == "lb") t = "xb";
      if (t == "os" || t == "ls") t = "xs";
    }
    return s;
  };
  std::vector<std::vector<std::string>> tries{steps, either(steps)};
  std::vector<std::string> unmarked;
  for (const std::string& t : steps)
    if (t != ">" && t != "<") unmarked.push_back(t);
  if (unmarked.size() != steps.size()) {
    tries.push_back(unmarked);
    tries.push_back(either(unmarked));
  }
  for (const auto& t : tries)
    if (auto term = kinshipTerm(join(t, 0, t.size())); !term.empty()) return std::string(term);
  return {};
}

// A chain the table does not hold, told as the longest known pieces joined by "的".
std::string compose(const std::vector<std::string>& steps) {
  std::string out;
  std::size_t i = 0;
  while (i < steps.size()) {
    if (steps[i] == ">" || steps[i] == "<") {
      ++i;
      continue;
    }
    std::size_t best = i + 1;
    std::string term;
    for (std::size_t j = steps.size(); j > i; --j) {
      term = lookup(std::vector<std::string>(steps.begin() + static_cast<long>(i),
                                             steps.begin() + static_cast<long>(j)));
      if (!term.empty()) {
        best = j;
        break;
      }
    }
    if (!out.empty()) out += "的";
    out += term;
    i = best;
  }
  return out;
}

std::string fullName(const Person& p) {
  return p.family + p.name;
}

std::string generations(int n) {
  return n == 2 ? "两" : chineseNumber(n);
}

// Kin far beyond the table, told by the ancestor they share and how far up that lies.
std::string farKin(const KinGraph& g, const BloodPath& bp) {
  const Person& top = g.person(bp.up.back());
  bool sameLine = true;
  for (const auto* side : {&bp.up, &bp.down})
    for (int id : *side) sameLine = sameLine && g.person(id).family == top.family;
  std::string s = std::string(sameLine ? "同宗" : "血亲") + "，上溯" + chineseNumber(bp.u()) +
                  "世同祖（" + fullName(top) + "）";
  if (bp.d() < bp.u()) s += "，长" + generations(bp.u() - bp.d()) + "辈";
  if (bp.d() > bp.u()) s += "，晚" + generations(bp.d() - bp.u()) + "辈";
  return s;
}

struct Candidate {
  std::string term;
  std::vector<int> path;
  int rank = 0;
};

// The term of a relation made of an optional partner step, a blood relation and another optional
// partner step.
std::string describe(const KinGraph& g, const BloodPath& bp, const char* before,
                     const char* after) {
  std::vector<std::string> steps;
  if (before) steps.emplace_back(before);
  const std::vector<std::string> blood = bloodChain(g, bp);
  steps.insert(steps.end(), blood.begin(), blood.end());
  if (after) steps.emplace_back(after);
  if (std::string t = lookup(steps); !t.empty()) {
    if (bp.halfSiblings && !before && !after) {
      const int shared = bp.up.back();
      const bool viaFather = male(g.person(shared));
      t += viaFather ? "（同父异母）" : "（同母异父）";
    }
    return t;
  }
  const bool far = bp.u() >= kFarGenerations || (bp.u() == 0 && bp.d() > 9);
  if (!far) return compose(steps);
  std::string t = farKin(g, bp);
  if (before) t = lookup({before}) + "的" + t;
  if (after) t += "之" + lookup({after});
  return t;
}

std::vector<int> pathOf(const BloodPath& bp) {
  std::vector<int> p = bp.up;
  p.insert(p.end(), bp.down.begin() + 1, bp.down.end());
  return p;
}

// The partner's own descendants through a child of the first person are that person's own.
bool ownLineDown(const KinGraph& g, int self, const BloodPath& bp) {
  if (bp.u() != 0 || bp.d() < 1) return false;
  const int c = bp.down[1];
  return g.father(c) == self || g.mother(c) == self;
}

// An ancestor's partner who is also the parent on one's own line is one's own ancestor.
bool ownLineUp(const KinGraph& g, int other, const BloodPath& bp) {
  if (bp.d() != 0 || bp.u() < 1) return false;
  const int c = bp.up[static_cast<std::size_t>(bp.u() - 1)];
  return g.father(c) == other || g.mother(c) == other;
}

const char* partnerStep(const Person& p) {
  return male(p) ? "h" : "w";
}

}  // namespace

std::vector<KinTerm> findKinship(const KinGraph& g, int a, int b) {
  if (!g.valid(a) || !g.valid(b)) return {};
  if (a == b) return {KinTerm{"本人", {a}}};
  std::vector<Candidate> found;
  const Person& pb = g.person(b);
  if (g.isPartner(a, b)) found.push_back({lookup({partnerStep(pb)}), {a, b}, 0});

  for (const BloodPath& bp : bloodPaths(g, a, b))
    found.push_back({describe(g, bp, nullptr, nullptr), pathOf(bp), bp.u() + bp.d()});
  for (int s : g.partners(a)) {
    if (s == b) continue;
    for (const BloodPath& bp : bloodPaths(g, s, b)) {
      if (ownLineDown(g, a, bp)) continue;
      std::vector<int> path{a};
      for (int id : pathOf(bp)) path.push_back(id);
      found.push_back({describe(g, bp, partnerStep(g.person(s)), nullptr), path,
                       kByMarriage + bp.u() + bp.d()});
    }
  }
  for (int t : g.partners(b)) {
    if (t == a) continue;
    for (const BloodPath& bp : bloodPaths(g, a, t)) {
      if (ownLineUp(g, b, bp)) continue;
      std::vector<int> path = pathOf(bp);
      path.push_back(b);
      found.push_back(
          {describe(g, bp, nullptr, partnerStep(pb)), path, kByMarriage + bp.u() + bp.d()});
    }
  }
  for (int s : g.partners(a)) {
    for (int t : g.partners(b)) {
      if (s == b || t == a || s == t) continue;
      for (const BloodPath& bp : bloodPaths(g, s, t)) {
        if (ownLineDown(g, a, bp) || ownLineUp(g, b, bp)) continue;
        std::vector<int> path{a};
        for (int id : pathOf(bp)) path.push_back(id);
        path.push_back(b);
        found.push_back({describe(g, bp, partnerStep(g.person(s)), partnerStep(pb)), path,
                         kByMarriage + 1 + bp.u() + bp.d()});
      }
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Candidate& x, const Candidate& y) { return x.rank < y.rank; });
  std::vector<KinTerm> out;
  for (Candidate& c : found) {
    const bool seen =
        std::any_of(out.begin(), out.end(), [&](const KinTerm& k) { return k.term == c.term; });
    if (seen) continue;
    out.push_back(KinTerm{std::move(c.term), std::move(c.path)});
    if (out.size() >= kMaxRelations) break;
  }
  return out;
}

std::string chineseNumber(int n) {
  static constexpr std::array<const char*, 10> kDigits = {"零", "一", "二", "三", "四",
                                                          "五", "六", "七", "八", "九"};
  if (n < 0 || n > 99) return std::to_string(n);
  if (n < 10) return kDigits[static_cast<std::size_t>(n)];
  const int tens = n / 10, ones = n % 10;
  std::string s = tens == 1 ? "" : kDigits[static_cast<std::size_t>(tens)];
  s += "十";
  if (ones) s += kDigits[static_cast<std::size_t>(ones)];
  return s;
}

}  // namespace qq
