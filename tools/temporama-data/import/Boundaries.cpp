/*
 * Turns the cell edges of a label grid into polylines. Tracer first marks which horizontal and
 * vertical cell edges are boundaries of the chosen kind and which corners are nodes, then walks
 * edge by edge from corner to corner. The seen flags on the edges are shared by every walk, so
 * each edge ends up in exactly one line. TraceBoundaries starts walks from the nodes in row order,
 * then starts one walk for each loop that is left, and Build must run before either.
 */
#include "import/Boundaries.h"

#include <algorithm>

namespace temporama::import {
namespace {

// Label given to cells off the grid. Edge() rejects it, so no edge on the grid's outer frame is
// ever a boundary.
constexpr std::int32_t kOutside = -2;

struct Tracer {
  const LabelGrid& g;
  BoundaryKind kind;
  int W, H;
  std::vector<std::uint8_t> hOn, vOn, hSeen, vSeen, node;

  Tracer(const LabelGrid& grid, BoundaryKind k) : g(grid), kind(k), W(grid.width), H(grid.height) {}

  std::int32_t Cell(int i, int j) const { return g.Inside(i, j) ? g.At(i, j) : kOutside; }
  bool Edge(std::int32_t a, std::int32_t b) const {
    if (a == kOutside || b == kOutside || a == b) return false;
    // Labels below zero are water here: a coast edge has land on one side only, while a border
    // edge needs two different land labels.
    if (kind == BoundaryKind::Coast) return (a >= 0) != (b >= 0);
    return a >= 0 && b >= 0;
  }
  // Horizontal edge (i, j) runs from corner (i, j) to (i + 1, j) and lies between cell rows j - 1
  // and j. Vertical edge (i, j) runs from (i, j) to (i, j + 1) and lies between columns i - 1 and
  // i.
  std::size_t HIdx(int i, int j) const { return static_cast<std::size_t>(j) * W + i; }        // i < W, j <= H
  std::size_t VIdx(int i, int j) const { return static_cast<std::size_t>(j) * (W + 1) + i; }  // i <= W, j < H
  std::size_t CIdx(int i, int j) const { return static_cast<std::size_t>(j) * (W + 1) + i; }  // i <= W, j <= H

  bool TouchesWater(int i, int j) const {
    return Cell(i - 1, j - 1) == LabelGrid::kWater || Cell(i, j - 1) == LabelGrid::kWater ||
           Cell(i - 1, j) == LabelGrid::kWater || Cell(i, j) == LabelGrid::kWater;
  }

  void Build() {
    hOn.assign(static_cast<std::size_t>(W) * (H + 1), 0);
    vOn.assign(static_cast<std::size_t>(W + 1) * H, 0);
    for (int j = 0; j <= H; ++j)
      for (int i = 0; i < W; ++i) hOn[HIdx(i, j)] = Edge(Cell(i, j - 1), Cell(i, j));
    for (int j = 0; j < H; ++j)
      for (int i = 0; i <= W; ++i) vOn[VIdx(i, j)] = Edge(Cell(i - 1, j), Cell(i, j));
    hSeen.assign(hOn.size(), 0);
    vSeen.assign(vOn.size(), 0);
    node.assign(static_cast<std::size_t>(W + 1) * (H + 1), 0);
    for (int j = 0; j <= H; ++j)
      for (int i = 0; i <= W; ++i) {
        const int deg = Degree(i, j);
        if (deg == 0) continue;
        // Any corner of degree other than 2, and any corner on the frame, is a node. A corner
        // inside the grid with degree 2 is a node only if three or more labels meet there, or, for
        // borders, if it touches water. For example, a straight border between labels 3 and 5 is
        // not a node unless a water cell touches it.
        bool isNode = deg != 2 || i == 0 || i == W || j == 0 || j == H;
        if (!isNode) {
          std::int32_t v[4] = {Cell(i - 1, j - 1), Cell(i, j - 1), Cell(i - 1, j), Cell(i, j)};
          std::sort(v, v + 4);
          const int distinct = 1 + (v[1] != v[0]) + (v[2] != v[1]) + (v[3] != v[2]);
          isNode = distinct >= 3 || (kind == BoundaryKind::Borders && TouchesWater(i, j));
        }
        node[CIdx(i, j)] = isNode;
      }
  }

  int Degree(int i, int j) const {
    int d = 0;
    if (i > 0 && hOn[HIdx(i - 1, j)]) ++d;
    if (i < W && hOn[HIdx(i, j)]) ++d;
    if (j > 0 && vOn[VIdx(i, j - 1)]) ++d;
    if (j < H && vOn[VIdx(i, j)]) ++d;
    return d;
  }

  // Takes an unseen edge from corner (i, j): right, down, left, up. False if none.
  bool Step(int& i, int& j, std::int32_t* a = nullptr, std::int32_t* b = nullptr) {
    if (i < W && hOn[HIdx(i, j)] && !hSeen[HIdx(i, j)]) {
      hSeen[HIdx(i, j)] = 1;
      if (a) {
        *a = Cell(i, j - 1);
        *b = Cell(i, j);
      }
      ++i;
      return true;
    }
    if (j < H && vOn[VIdx(i, j)] && !vSeen[VIdx(i, j)]) {
      vSeen[VIdx(i, j)] = 1;
      if (a) {
        *a = Cell(i - 1, j);
        *b = Cell(i, j);
      }
      ++j;
      return true;
    }
    if (i > 0 && hOn[HIdx(i - 1, j)] && !hSeen[HIdx(i - 1, j)]) {
      hSeen[HIdx(i - 1, j)] = 1;
      if (a) {
        *a = Cell(i - 1, j - 1);
        *b = Cell(i - 1, j);
      }
      --i;
      return true;
    }
    if (j > 0 && vOn[VIdx(i, j - 1)] && !vSeen[VIdx(i, j - 1)]) {
      vSeen[VIdx(i, j - 1)] = 1;
      if (a) {
        *a = Cell(i - 1, j - 1);
        *b = Cell(i, j - 1);
      }
      --j;
      return true;
    }
    return false;
  }

  // The first step gives the line its pair of labels. The walk then stops at the first node it
  // reaches, or, for a loop that did not start at a node, when it gets back to its first corner. A
  // failed Step also ends it.
  CornerLine Walk(int i, int j, bool fromNode) {
    CornerLine line;
    line.corners.push_back({i, j});
    std::int32_t a = 0, b = 0;
    // The return value is not checked, so callers must pass a corner that still has an unseen
    // edge.
    Step(i, j, &a, &b);
    line.left = std::min(a, b);
    line.right = std::max(a, b);
    line.corners.push_back({i, j});
    while (!node[CIdx(i, j)] && !(!fromNode && line.corners.front() == line.corners.back())) {
      if (!Step(i, j)) break;
      line.corners.push_back({i, j});
    }
    line.closed = !fromNode;
    auto [si, sj] = line.corners.front();
    auto [ei, ej] = line.corners.back();
    line.startsAtWater = TouchesWater(si, sj);
    line.endsAtWater = TouchesWater(ei, ej);
    return line;
  }
};

}  // namespace

std::vector<CornerLine> TraceBoundaries(const LabelGrid& grid, BoundaryKind kind) {
  Tracer t(grid, kind);
  t.Build();
  std::vector<CornerLine> lines;
  for (int j = 0; j <= t.H; ++j)
    for (int i = 0; i <= t.W; ++i) {
      if (!t.node[t.CIdx(i, j)]) continue;
      // Walks again from the same node until none of its edges is unseen. A node of degree 3 can
      // therefore start up to three lines, fewer when other walks have already ended there.
      for (;;) {
        int ci = i, cj = j;
        // Probe for an unseen edge without consuming it: Walk() takes it.
        bool any = (ci < t.W && t.hOn[t.HIdx(ci, cj)] && !t.hSeen[t.HIdx(ci, cj)]) ||
                   (cj < t.H && t.vOn[t.VIdx(ci, cj)] && !t.vSeen[t.VIdx(ci, cj)]) ||
                   (ci > 0 && t.hOn[t.HIdx(ci - 1, cj)] && !t.hSeen[t.HIdx(ci - 1, cj)]) ||
                   (cj > 0 && t.vOn[t.VIdx(ci, cj - 1)] && !t.vSeen[t.VIdx(ci, cj - 1)]);
        if (!any) break;
        lines.push_back(t.Walk(i, j, true));
      }
    }
  // Loops without nodes: start at their first horizontal edge in row order.
  for (int j = 0; j <= t.H; ++j)
    for (int i = 0; i < t.W; ++i)
      if (t.hOn[t.HIdx(i, j)] && !t.hSeen[t.HIdx(i, j)]) lines.push_back(t.Walk(i, j, false));
  // Every closed loop has at least one horizontal edge, so the scan over horizontal edges is
  // enough to reach each loop that has no node.
  return lines;
}

}  // namespace temporama::import
