#include "game/clan_tree.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace qq {

namespace {

constexpr float kMargin = 24;

bool hasParents(const KinGraph& g, int id) {
  return g.father(id) != kNobody || g.mother(id) != kNobody;
}

}  // namespace

ClanTree layoutClanTree(const FamilyRecord& f, const KinGraph& g, const std::set<int>& opened) {
  const int n = g.size();
  const auto at = [](int id) { return static_cast<std::size_t>(id); };
  ClanTree t;
  t.nodeOf.assign(at(n), -1);
  t.parentOf.assign(at(n), kNobody);
  t.foldable.assign(at(n), false);

  // Someone without parents in the record who has a partner of the clan stands beside that
  // partner: the one with parents, or else the one made first (the founder before his wife).
  std::vector<int> host(at(n), kNobody);
  for (int id = 0; id < n; ++id) {
    if (hasParents(g, id)) continue;
    int best = kNobody;
    for (int p : g.partners(id)) {
      if (hasParents(g, p)) {
        best = p;
        break;
      }
      if (p < id && host[at(p)] == kNobody && best == kNobody) best = p;
    }
    host[at(id)] = best;
  }
  const auto anchor = [&](int id) { return host[at(id)] == kNobody; };
  const auto unit = [&](int id) { return anchor(id) ? id : host[at(id)]; };

  // Each person hangs under one parent: the one of the clan's line, so that a child of two clan
  // members (cousins who married) is placed once, under the father.
  for (int id = 0; id < n; ++id) {
    if (!anchor(id)) {
      t.parentOf[at(id)] = host[at(id)];
      continue;
    }
    const int fa = g.father(id), mo = g.mother(id);
    int pick = kNobody;
    if (fa != kNobody && mo != kNobody) {
      pick = anchor(fa) ? fa : anchor(mo) ? mo : fa;
    } else {
      pick = fa != kNobody ? fa : mo;
    }
    t.parentOf[at(id)] = pick == kNobody ? kNobody : unit(pick);
  }

  // Rows by descent. A damaged record may make someone their own ancestor: the loop is cut where
  // it is found, so that person starts a tree of their own.
  std::vector<int> depth(at(n), -1);
  std::vector<char> state(at(n), 0);  // 0 unseen, 1 on the walk, 2 done
  std::vector<int> walk;
  for (int start = 0; start < n; ++start) {
    for (int id = start; id != kNobody && state[at(id)] == 0; id = t.parentOf[at(id)]) {
      state[at(id)] = 1;
      walk.push_back(id);
      const int up = t.parentOf[at(id)];
      if (up != kNobody && state[at(up)] == 1) {
        t.parentOf[at(id)] = kNobody;
        break;
      }
    }
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
      const int id = *it, up = t.parentOf[at(id)];
      depth[at(id)] = up == kNobody ? 0 : depth[at(up)] + (anchor(id) ? 1 : 0);
      state[at(id)] = 2;
    }
    walk.clear();
  }

  // Top-down order: parents before the persons they carry.
  std::vector<int> order(at(n));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return depth[at(a)] != depth[at(b)] ? depth[at(a)] < depth[at(b)] : anchor(a) && !anchor(b);
  });

  std::vector<char> hidden(at(n), 0), folded(at(n), 0);
  std::vector<int> owner(at(n), kNobody);
  std::vector<int> hiddenCount(at(n), 0);
  for (int id : order) {
    const Person& p = g.person(id);
    const int up = t.parentOf[at(id)];
    if (anchor(id) && up != kNobody && p.apart && p.is_family) {
      const Person& pp = g.person(up);
      t.foldable[at(id)] = !(pp.apart && pp.is_family);
    }
    // A folded household still shows the partners of its first person, only not its line.
    if (up != kNobody && (hidden[at(up)] || (anchor(id) && folded[at(up)]))) {
      hidden[at(id)] = 1;
      owner[at(id)] = folded[at(up)] ? up : owner[at(up)];
      ++hiddenCount[at(owner[at(id)])];
    }
    folded[at(id)] = t.foldable[at(id)] && !opened.count(id) && !hidden[at(id)];
  }

  std::vector<std::vector<int>> kids(at(n)), sats(at(n));
  std::vector<int> roots;
  for (int id = 0; id < n; ++id) {
    if (hidden[at(id)]) continue;
    const int up = t.parentOf[at(id)];
    if (!anchor(id)) {
      sats[at(up)].push_back(id);
    } else if (up == kNobody) {
      roots.push_back(id);
    } else {
      kids[at(up)].push_back(id);
    }
  }

  // Widths bottom-up, places top-down.
  const auto unitW = [&](int id) {
    const float k = static_cast<float>(sats[at(id)].size());
    return kTreeNodeW * (1 + k) + kTreeGap * k;
  };
  std::vector<float> span(at(n), 0), left(at(n), 0);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const int id = *it;
    if (hidden[at(id)] || !anchor(id)) continue;
    float sum = 0;
    for (int k : kids[at(id)]) sum += span[at(k)];
    if (!kids[at(id)].empty()) sum += kTreeGap * static_cast<float>(kids[at(id)].size() - 1);
    span[at(id)] = std::max(unitW(id), sum);
  }
  float x = kTreeCaptionW + kMargin;
  for (int r : roots) {
    left[at(r)] = x;
    x += span[at(r)] + 2 * kTreeGap;
  }

  std::unordered_set<int> heads;
  for (const auto& e : f.treeData.entries) heads.insert(e.second);
  int maxDepth = 0;
  const auto addNode = [&](int id, float nx, float ny) {
    const Person& p = g.person(id);
    TreeNode node;
    node.id = id;
    node.x = nx;
    node.y = ny;
    node.row = depth[at(id)];
    node.standing = p.is_dead                   ? Standing::Dead
                    : (!p.is_family || p.apart) ? Standing::Departed
                                                : Standing::Living;
    node.head = heads.count(id) > 0;
    node.destiny = p.talent.aptitude == kDestiny;
    node.marriedIn = !anchor(id);
    node.foldable = t.foldable[at(id)];
    node.folded = folded[at(id)];
    node.hidden = hiddenCount[at(id)];
    // Outsiders are named with their surname, members by their given name alone.
    node.label = node.marriedIn ? p.family + p.name : p.name;
    if (node.label.empty()) node.label = "无名";
    t.nodes.push_back(std::move(node));
    maxDepth = std::max(maxDepth, depth[at(id)]);
  };
  const auto rowY = [](int row) { return kMargin + static_cast<float>(row) * kTreeRowH; };
  std::vector<float> nodeX(at(n), 0);
  for (int id : order) {
    if (hidden[at(id)] || !anchor(id)) continue;
    const auto& ks = kids[at(id)];
    float total = 0;
    for (int k : ks) total += span[at(k)];
    if (!ks.empty()) total += kTreeGap * static_cast<float>(ks.size() - 1);
    float cx = left[at(id)] + (span[at(id)] - total) / 2;
    for (int k : ks) {
      left[at(k)] = cx;
      cx += span[at(k)] + kTreeGap;
    }
    const float ux = left[at(id)] + (span[at(id)] - unitW(id)) / 2;
    const float y = rowY(depth[at(id)]);
    nodeX[at(id)] = ux;
    addNode(id, ux, y);
    float sx = ux;
    for (int s : sats[at(id)]) {
      sx += kTreeNodeW + kTreeGap;
      nodeX[at(s)] = sx;
      addNode(s, sx, y);
      t.links.push_back(
          {sx - kTreeGap, y + kTreeNodeH / 2, sx, y + kTreeNodeH / 2, TreeLink::Marriage});
    }
    if (ks.empty()) continue;
    const float barY = y + kTreeNodeH + (kTreeRowH - kTreeNodeH) / 2;
    // One wife: the line starts between the couple; several: under the one they share.
    const bool couple = sats[at(id)].size() == 1;
    const float stemX = couple ? ux + kTreeNodeW + kTreeGap / 2 : ux + kTreeNodeW / 2;
    const float stemY = couple ? y + kTreeNodeH / 2 : y + kTreeNodeH;
    t.links.push_back({stemX, stemY, stemX, barY, TreeLink::Descent});
    float lo = stemX, hi = stemX;
    for (int k : ks) {
      const float kx = left[at(k)] + (span[at(k)] - unitW(k)) / 2 + kTreeNodeW / 2;
      lo = std::min(lo, kx);
      hi = std::max(hi, kx);
      t.links.push_back({kx, barY, kx, rowY(depth[at(k)]), TreeLink::Descent});
    }
    if (hi > lo) t.links.push_back({lo, barY, hi, barY, TreeLink::Descent});
  }

  std::stable_sort(t.nodes.begin(), t.nodes.end(), [](const TreeNode& a, const TreeNode& b) {
    return a.row != b.row ? a.row < b.row : a.x < b.x;
  });
  for (std::size_t i = 0; i < t.nodes.size(); ++i)
    t.nodeOf[at(t.nodes[i].id)] = static_cast<int>(i);

  // Links the placement by one parent leaves out: partners who both have parents of their own,
  // and the second parent of a child of two clan members.
  for (int id = 0; id < n; ++id) {
    const TreeNode* a = t.find(id);
    if (!a) continue;
    for (int p : g.partners(id)) {
      const TreeNode* b = t.find(p);
      if (p < id || !b || !anchor(id) || !anchor(p)) continue;
      t.links.push_back({a->x + kTreeNodeW / 2, a->y + kTreeNodeH / 2, b->x + kTreeNodeW / 2,
                         b->y + kTreeNodeH / 2, TreeLink::Marriage});
    }
    if (!anchor(id)) continue;
    for (int parent : {g.father(id), g.mother(id)}) {
      if (parent == kNobody || unit(parent) == t.parentOf[at(id)]) continue;
      if (const TreeNode* b = t.find(parent))
        t.links.push_back({b->x + kTreeNodeW / 2, b->y + kTreeNodeH, a->x + kTreeNodeW / 2, a->y,
                           TreeLink::OtherParent});
    }
  }

  for (int r = 0; r <= maxDepth && !t.nodes.empty(); ++r) {
    TreeRow row;
    row.generation = r + 1;
    row.y = rowY(r);
    if (r >= 1 && static_cast<std::size_t>(r - 1) < f.zi.size()) row.zi = f.zi[at(r - 1)];
    t.rows.push_back(row);
  }
  float right = kTreeCaptionW + kMargin;
  for (const TreeNode& node : t.nodes) right = std::max(right, node.x + kTreeNodeW);
  t.width = right + kMargin;
  t.height = rowY(maxDepth) + kTreeNodeH + kMargin;
  return t;
}

std::vector<int> foldsAbove(const ClanTree& t, const KinGraph& g, int id) {
  std::vector<int> out;
  if (!g.valid(id)) return out;
  int steps = g.size();
  for (int up = t.parentOf[static_cast<std::size_t>(id)]; up != kNobody && steps-- > 0;
       up = t.parentOf[static_cast<std::size_t>(up)]) {
    if (t.foldable[static_cast<std::size_t>(up)]) out.push_back(up);
  }
  return out;
}

}  // namespace qq
