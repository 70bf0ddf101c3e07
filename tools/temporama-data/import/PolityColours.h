#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>

#include "import/PoliticalMap.h"

namespace temporama::import {

// Who meets whom over the whole time span: polities whose pieces share a
// border, or whose fill boxes overlap, in any slice. A click finds a region
// by its colour inside the fill boxes that hold the click, so polities with
// overlapping boxes need colours as different as bordering ones.
struct PolityGraph {
  std::map<int, std::string> names;     // source name per polity: the colour it leans to
  std::map<int, long> size;             // largest area in cells: the larger choose first
  std::set<std::pair<int, int>> edges;  // (smaller id, larger id)
  void Connect(int a, int b);
};

PolityGraph NeighbourGraph(const PoliticalMap& pm);

// How different two palette colours look: 0 for the same colour on the
// screen, about 760 for black against white.
double ColourDifference(int a, int b);

// One palette colour per polity for its whole life, never sea blue, black
// or the ice white, nor close to the sea or black. Larger polities choose
// first; each takes the colour that looks most unlike its neighbours'
// colours chosen so far, and among colours unlike enough the one its name
// hashes to, so that the choice is the same in every run.
std::map<int, int> ChoosePolityColours(const PolityGraph& graph);

}  // namespace temporama::import
