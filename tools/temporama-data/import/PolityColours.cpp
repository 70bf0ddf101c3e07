/*
 * Works out which polities ever touch across the map's time slices, then gives each one palette
 * colour for its whole life. NeighbourGraph walks every slice and links polities whose raster
 * cells meet or whose pieces' boxes, widened by a degree, overlap. It also records each polity's
 * name and its largest per-slice area. ChoosePolityColours then colours the polities greedily,
 * largest first, from a fixed allowed subset of the palette, so each choice is constrained only by
 * neighbours already coloured. ColourDifference is the measure behind both that subset and each
 * choice.
 */
#include "import/PolityColours.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "import/Regions.h"
#include "map/Palette.h"

namespace temporama::import {
namespace {

// Beyond this difference two colours read as clearly different: among such
// colours a polity takes its own name's, which spreads the palette.
constexpr double kClearlyDifferent = 230;
// Colours nearer than this to the sea or to unclaimed black land would
// read as either.
constexpr double kFromSeaAndBlack = 150;
constexpr int kSeaBlue = 9;

double RgbDifference(Rgb x, Rgb y) {
  // Red-weighted distance: closer to what the eye sees than plain RGB.
  const double mean = (Red(x) + Red(y)) / 2.0;
  const double dr = Red(x) - Red(y), dg = Green(x) - Green(y), db = Blue(x) - Blue(y);
  // Black against white: mean 127.5 and all differences 255 give sqrt(8.996 × 65025), about 765.
  return std::sqrt((2 + mean / 256) * dr * dr + 4 * dg * dg + (2 + (255 - mean) / 256) * db * db);
}

// Built once, on first call: indices 1 to 95 minus those that are 0 or 9 modulo 16, index 15, and
// any within kFromSeaAndBlack of sea blue or black.
const std::vector<int>& Allowed() {
  static const std::vector<int> allowed = [] {
    std::vector<int> v;
    for (int n = 1; n < 96; ++n)
      if (n % 16 != 0 && n % 16 != 9 && n != 15 && ColourDifference(n, kSeaBlue) >= kFromSeaAndBlack &&
          ColourDifference(n, 0) >= kFromSeaAndBlack)
        v.push_back(n);
    return v;
  }();
  return allowed;
}

}  // namespace

void PolityGraph::Connect(int a, int b) {
  // Ids of zero or below mark no polity; ordering the pair makes (5,3) and (3,5) one edge in the
  // set.
  if (a == b || a <= 0 || b <= 0) return;
  edges.insert({std::min(a, b), std::max(a, b)});
}

double ColourDifference(int a, int b) { return RgbDifference(PaletteColour(a), PaletteColour(b)); }

PolityGraph NeighbourGraph(const PoliticalMap& pm) {
  PolityGraph g;
  const int width = pm.land.width, height = pm.land.height;
  for (const SliceResult& s : pm.slices) {
    // A slice whose raster size disagrees with the grid is skipped whole, its pieces included.
    if (s.base.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) continue;
    for (int j = 0; j < height; ++j)
      for (int i = 0; i < width; ++i) {
        // Linking each cell only to its right and lower neighbour still visits every adjacent pair
        // once.
        const int here = s.base[static_cast<std::size_t>(j) * width + i];
        if (here <= 0) continue;
        if (i + 1 < width) g.Connect(here, s.base[static_cast<std::size_t>(j) * width + i + 1]);
        if (j + 1 < height) g.Connect(here, s.base[static_cast<std::size_t>(j + 1) * width + i]);
      }
    std::map<int, long> cells;
    for (const Piece& p : s.pieces) {
      if (p.polity <= 0) continue;
      cells[p.polity] += p.cells;
      g.names[p.polity] = pm.registry.Name(p.polity);
    }
    // A slice's area is summed over the polity's pieces, and size keeps the largest such sum over
    // slices.
    for (auto [id, n] : cells) g.size[id] = std::max(g.size[id], n);
    // Fill boxes reach a degree beyond the piece.
    for (std::size_t a = 0; a < s.pieces.size(); ++a)
      for (std::size_t b = a + 1; b < s.pieces.size(); ++b) {
        const Piece& p = s.pieces[a];
        const Piece& q = s.pieces[b];
        if (p.polity <= 0 || q.polity <= 0 || p.polity == q.polity) continue;
        // Each box is widened by a degree on every side, so a gap under two degrees still links
        // them: p.east 10 and q.west 12 give 11 <= 11.
        if (p.west - 1 <= q.east + 1 && q.west - 1 <= p.east + 1 && p.south - 1 <= q.north + 1 &&
            q.south - 1 <= p.north + 1)
          g.Connect(p.polity, q.polity);
      }
  }
  return g;
}

std::map<int, int> ChoosePolityColours(const PolityGraph& graph) {
  std::map<int, std::vector<int>> neighbours;
  for (auto [a, b] : graph.edges) {
    neighbours[a].push_back(b);
    neighbours[b].push_back(a);
  }
  std::vector<int> order;
  for (const auto& [id, name] : graph.names) order.push_back(id);
  // Ids met only in the raster, with no piece, still get a colour.
  for (const auto& [id, n] : neighbours)
    if (!graph.names.count(id)) order.push_back(id);
  auto sizeOf = [&](int id) {
    const auto it = graph.size.find(id);
    return it == graph.size.end() ? 0L : it->second;
  };
  auto nameOf = [&](int id) {
    const auto it = graph.names.find(id);
    return it == graph.names.end() ? std::string() : it->second;
  };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (sizeOf(a) != sizeOf(b)) return sizeOf(a) > sizeOf(b);
    if (nameOf(a) != nameOf(b)) return nameOf(a) < nameOf(b);
    return a < b;
  });
  const std::vector<int>& allowed = Allowed();
  std::map<int, int> colour;
  for (int id : order) {
    // Start from the colour the name hashes to, so that ties go the same
    // way in every run and polities without neighbours keep that colour.
    const int own = PolityColour(nameOf(id));
    // A hashed colour missing from the allowed list makes find return its end, whose index equals
    // the size, so start wraps to 0.
    const std::size_t start =
        static_cast<std::size_t>(std::find(allowed.begin(), allowed.end(), own) - allowed.begin()) % allowed.size();
    int best = allowed[start];
    int bestSame = -1;
    double bestNearest = -1;
    // Only a strictly better candidate replaces best, so ties keep the earliest in rotation from
    // the own colour. Because nearest is capped at kClearlyDifferent, the own colour wins whenever
    // every colour is at least that far from all coloured neighbours.
    for (std::size_t k = 0; k < allowed.size(); ++k) {
      const int c = allowed[(start + k) % allowed.size()];
      int same = 0;
      double nearest = kClearlyDifferent;
      for (int n : neighbours[id]) {
        const auto it = colour.find(n);
        if (it == colour.end()) continue;
        const double d = ColourDifference(c, it->second);
        same += d == 0;
        nearest = std::min(nearest, d);
      }
      // Fewer exact repeats of a neighbour's colour outweigh any distance; after that, the larger
      // nearest distance wins.
      if (bestSame < 0 || same < bestSame || (same == bestSame && nearest > bestNearest)) {
        best = c;
        bestSame = same;
        bestNearest = nearest;
      }
    }
    colour[id] = best;
  }
  return colour;
}

}  // namespace temporama::import
