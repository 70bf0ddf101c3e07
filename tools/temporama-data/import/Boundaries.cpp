#include "import/Boundaries.h"

#include <algorithm>

namespace temporama::import {
namespace {

constexpr std::int32_t kOutside = -2;

struct Tracer {
  const LabelGrid& g;
  BoundaryKind kind;
  int W, H;
  std::vector<std::uint8_t> hOn, vOn, hSeen, vSeen, node;

  Tracer(const LabelGrid& grid, BoundaryKind k) : g(grid), kind(k), W(grid.width), H(grid.height) {}

  std::int32_t cell(int i, int j) const { return g.inside(i, j) ? g.at(i, j) : kOutside; }
  bool edge(std::int32_t a, std::int32_t b) const {
    if (a == kOutside || b == kOutside || a == b) return false;
    if (kind == BoundaryKind::Coast) return (a >= 0) != (b >= 0);
    return a >= 0 && b >= 0;
  }
  std::size_t hIdx(int i, int j) const { return static_cast<std::size_t>(j) * W + i; }        // i < W, j <= H
  std::size_t vIdx(int i, int j) const { return static_cast<std::size_t>(j) * (W + 1) + i; }  // i <= W, j < H
  std::size_t cIdx(int i, int j) const { return static_cast<std::size_t>(j) * (W + 1) + i; }  // i <= W, j <= H

  bool touchesWater(int i, int j) const {
    return cell(i - 1, j - 1) == LabelGrid::kWater || cell(i, j - 1) == LabelGrid::kWater ||
           cell(i - 1, j) == LabelGrid::kWater || cell(i, j) == LabelGrid::kWater;
  }

  void build() {
    hOn.assign(static_cast<std::size_t>(W) * (H + 1), 0);
    vOn.assign(static_cast<std::size_t>(W + 1) * H, 0);
    for (int j = 0; j <= H; ++j)
      for (int i = 0; i < W; ++i) hOn[hIdx(i, j)] = edge(cell(i, j - 1), cell(i, j));
    for (int j = 0; j < H; ++j)
      for (int i = 0; i <= W; ++i) vOn[vIdx(i, j)] = edge(cell(i - 1, j), cell(i, j));
    hSeen.assign(hOn.size(), 0);
    vSeen.assign(vOn.size(), 0);
    node.assign(static_cast<std::size_t>(W + 1) * (H + 1), 0);
    for (int j = 0; j <= H; ++j)
      for (int i = 0; i <= W; ++i) {
        const int deg = degree(i, j);
        if (deg == 0) continue;
        bool isNode = deg != 2 || i == 0 || i == W || j == 0 || j == H;
        if (!isNode) {
          std::int32_t v[4] = {cell(i - 1, j - 1), cell(i, j - 1), cell(i - 1, j), cell(i, j)};
          std::sort(v, v + 4);
          const int distinct = 1 + (v[1] != v[0]) + (v[2] != v[1]) + (v[3] != v[2]);
          isNode = distinct >= 3 || (kind == BoundaryKind::Borders && touchesWater(i, j));
        }
        node[cIdx(i, j)] = isNode;
      }
  }

  int degree(int i, int j) const {
    int d = 0;
    if (i > 0 && hOn[hIdx(i - 1, j)]) ++d;
    if (i < W && hOn[hIdx(i, j)]) ++d;
    if (j > 0 && vOn[vIdx(i, j - 1)]) ++d;
    if (j < H && vOn[vIdx(i, j)]) ++d;
    return d;
  }

  // Takes an unseen edge from corner (i, j): right, down, left, up. False if none.
  bool step(int& i, int& j, std::int32_t* a = nullptr, std::int32_t* b = nullptr) {
    if (i < W && hOn[hIdx(i, j)] && !hSeen[hIdx(i, j)]) {
      hSeen[hIdx(i, j)] = 1;
      if (a) {
        *a = cell(i, j - 1);
        *b = cell(i, j);
      }
      ++i;
      return true;
    }
    if (j < H && vOn[vIdx(i, j)] && !vSeen[vIdx(i, j)]) {
      vSeen[vIdx(i, j)] = 1;
      if (a) {
        *a = cell(i - 1, j);
        *b = cell(i, j);
      }
      ++j;
      return true;
    }
    if (i > 0 && hOn[hIdx(i - 1, j)] && !hSeen[hIdx(i - 1, j)]) {
      hSeen[hIdx(i - 1, j)] = 1;
      if (a) {
        *a = cell(i - 1, j - 1);
        *b = cell(i - 1, j);
      }
      --i;
      return true;
    }
    if (j > 0 && vOn[vIdx(i, j - 1)] && !vSeen[vIdx(i, j - 1)]) {
      vSeen[vIdx(i, j - 1)] = 1;
      if (a) {
        *a = cell(i - 1, j - 1);
        *b = cell(i, j - 1);
      }
      --j;
      return true;
    }
    return false;
  }

  CornerLine walk(int i, int j, bool fromNode) {
    CornerLine line;
    line.corners.push_back({i, j});
    std::int32_t a = 0, b = 0;
    step(i, j, &a, &b);
    line.left = std::min(a, b);
    line.right = std::max(a, b);
    line.corners.push_back({i, j});
    while (!node[cIdx(i, j)] && !(!fromNode && line.corners.front() == line.corners.back())) {
      if (!step(i, j)) break;
      line.corners.push_back({i, j});
    }
    line.closed = !fromNode;
    auto [si, sj] = line.corners.front();
    auto [ei, ej] = line.corners.back();
    line.startsAtWater = touchesWater(si, sj);
    line.endsAtWater = touchesWater(ei, ej);
    return line;
  }
};

}  // namespace

std::vector<CornerLine> TraceBoundaries(const LabelGrid& grid, BoundaryKind kind) {
  Tracer t(grid, kind);
  t.build();
  std::vector<CornerLine> lines;
  for (int j = 0; j <= t.H; ++j)
    for (int i = 0; i <= t.W; ++i) {
      if (!t.node[t.cIdx(i, j)]) continue;
      for (;;) {
        int ci = i, cj = j;
        // Probe for an unseen edge without consuming it: walk() takes it.
        bool any = (ci < t.W && t.hOn[t.hIdx(ci, cj)] && !t.hSeen[t.hIdx(ci, cj)]) ||
                   (cj < t.H && t.vOn[t.vIdx(ci, cj)] && !t.vSeen[t.vIdx(ci, cj)]) ||
                   (ci > 0 && t.hOn[t.hIdx(ci - 1, cj)] && !t.hSeen[t.hIdx(ci - 1, cj)]) ||
                   (cj > 0 && t.vOn[t.vIdx(ci, cj - 1)] && !t.vSeen[t.vIdx(ci, cj - 1)]);
        if (!any) break;
        lines.push_back(t.walk(i, j, true));
      }
    }
  // Loops without nodes: start at their first horizontal edge in row order.
  for (int j = 0; j <= t.H; ++j)
    for (int i = 0; i < t.W; ++i)
      if (t.hOn[t.hIdx(i, j)] && !t.hSeen[t.hIdx(i, j)]) lines.push_back(t.walk(i, j, false));
  return lines;
}

}  // namespace temporama::import
