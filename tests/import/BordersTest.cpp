// Border extraction, sliver merging and simplification on small synthetic
// slices: a grid of 0.1 degree cells whose numbers map simply to places.
#include <gtest/gtest.h>

#include <cmath>

#include "import/Borders.h"
#include "import/Boundaries.h"
#include "import/GeoJson.h"
#include "import/Geography.h"
#include "import/LabelGrid.h"
#include "import/Simplify.h"
#include "import/SliceMap.h"

namespace temporama::import {
namespace {

// A 10 x 6 degree window (100 x 60 cells) with its north-west corner at 10N 0E.
LabelGrid Window() {
  LabelGrid g(0.1, 100, 60);
  g.west = 0;
  g.north = 10;
  return g;
}

std::string Square(double w, double s, double e, double n) {
  char buf[300];
  std::snprintf(
      buf, sizeof buf,
      R"({"type":"Feature","properties":{"NAME":"x"},"geometry":{"type":"MultiPolygon","coordinates":[[[[%g,%g],[%g,%g],[%g,%g],[%g,%g],[%g,%g]]]]}})",
      w, s, e, s, e, n, w, n, w, s);
  return buf;
}

std::vector<Feature> Parse(const std::string& a, const std::string& b) {
  return ParseFeatures(R"({"type":"FeatureCollection","features":[)" + a + "," + b + "]}", "test");
}

// Two neighbours on an island: 1 to the west, 2 to the east, sea around.
LabelGrid TwoNeighbours(double gap) {
  LabelGrid g = Window();
  const auto fs = Parse(Square(1, 5, 5, 9), Square(5 + gap, 5, 9, 9));
  RasterizePolygon(g, fs[0].polygons[0], 1);
  RasterizePolygon(g, fs[1].polygons[0], 2);
  return g;
}

TEST(BorderExtraction, NeighboursShareOneBorderFromCoastToCoastEvenWithAGap) {
  // Vertices that are only close (a gap well under a cell) still give one
  // shared border: the raster closes the gap.
  for (double gap : {0.0, 0.01, 0.03}) {
    SCOPED_TRACE(gap);
    LabelGrid g = TwoNeighbours(gap);
    const auto lines = TraceBoundaries(g, BoundaryKind::Borders);
    ASSERT_EQ(lines.size(), 1u);
    const CornerLine& l = lines[0];
    EXPECT_EQ(l.left, 1);
    EXPECT_EQ(l.right, 2);
    EXPECT_TRUE(l.startsAtWater);
    EXPECT_TRUE(l.endsAtWater);
    // The border runs along 5E from 9N to 5N: column 50, rows 10 to 50.
    for (auto [i, j] : l.corners) EXPECT_EQ(i, 50);
    EXPECT_EQ(l.corners.size(), 41u);
  }
}

TEST(BorderExtraction, ThreePolitiesMeetAtOneNodeThatEndsEveryBorder) {
  LabelGrid g = TwoNeighbours(0);
  // A third polity across the south of both: 1 | 2 over 3.
  for (int j = 35; j < 50; ++j)
    for (int i = 10; i < 90; ++i) g.At(i, j) = 3;
  const auto lines = TraceBoundaries(g, BoundaryKind::Borders);
  ASSERT_EQ(lines.size(), 3u);
  int endingAtJunction = 0;
  for (const CornerLine& l : lines)
    for (auto c : {l.corners.front(), l.corners.back()}) endingAtJunction += c == std::pair<int, int>{50, 35};
  EXPECT_EQ(endingAtJunction, 3);
}

TEST(BorderExtraction, AnEnclaveIsAClosedLoop) {
  LabelGrid g = TwoNeighbours(0);
  for (int j = 20; j < 30; ++j)
    for (int i = 20; i < 30; ++i) g.At(i, j) = 7;
  const auto lines = TraceBoundaries(g, BoundaryKind::Borders);
  ASSERT_EQ(lines.size(), 2u);
  const CornerLine& loop = lines[1];
  EXPECT_TRUE(loop.closed);
  EXPECT_EQ(loop.corners.front(), loop.corners.back());
  EXPECT_EQ(loop.corners.size(), 41u);
}

TEST(SliverMerge, ASmallPieceJoinsTheNeighbourWithTheLongestBorderAndIslandsStay) {
  LabelGrid g = TwoNeighbours(0);
  // A 3 x 8 sliver of polity 5 inside polity 1, touching polity 2 along 3 cells.
  for (int j = 20; j < 23; ++j)
    for (int i = 42; i < 50; ++i) g.At(i, j) = 5;
  // A 2 x 2 island of polity 6 alone in the sea.
  for (int j = 55; j < 57; ++j)
    for (int i = 60; i < 62; ++i) g.At(i, j) = 6;
  // A threshold of its own for the west: the sliver reaches west of column
  // 45, so it is measured against that one.
  LabelGrid copy = g;
  EXPECT_EQ(MergeSmallPieces(copy, 50, 45, 10), 0);
  EXPECT_EQ(copy.At(45, 21), 5);
  EXPECT_EQ(MergeSmallPieces(copy, 10, 43, 50), 1);
  EXPECT_EQ(MergeSmallPieces(g, 50), 1);
  EXPECT_EQ(g.At(45, 21), 1);
  EXPECT_EQ(g.At(60, 55), 6);
  // Nothing left below the threshold that has a land neighbour.
  EXPECT_EQ(MergeSmallPieces(g, 50), 0);
}

TEST(SliverMerge, LandTheSliceLeavesOutTakesTheNearestPolity) {
  LabelGrid g = TwoNeighbours(0);
  constexpr std::int32_t kUnlabelled = -3;
  g.At(12, 20) = kUnlabelled;  // inside 1
  g.At(88, 40) = kUnlabelled;  // inside 2
  FillUnlabelledLand(g);
  EXPECT_EQ(g.At(12, 20), 1);
  EXPECT_EQ(g.At(88, 40), 2);
}

TEST(Simplification, KeepsBothEndsAndDropsWhatTheMapCannotShow) {
  // A zigzag of 0.05 degrees (a tenth of a pixel at 480 lines) along 2 degrees.
  std::vector<LonLat> zigzag;
  for (int k = 0; k <= 40; ++k) zigzag.push_back({k * 0.05, (k % 2) * 0.05});
  const auto s = Simplify(zigzag, 1.0);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s.front(), zigzag.front());
  EXPECT_EQ(s.back(), zigzag.back());
  // A corner of several pixels stays.
  const std::vector<LonLat> corner = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
  EXPECT_EQ(Simplify(corner, 1.0), (std::vector<LonLat>{{0, 0}, {2, 0}, {2, 2}}));
  // A closed ring keeps its start and the point farthest from it.
  const std::vector<LonLat> ring = {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}};
  const auto r = Simplify(ring, 0.5);
  EXPECT_EQ(r.front(), r.back());
  EXPECT_NE(std::find(r.begin(), r.end(), LonLat{3, 3}), r.end());
}

TEST(Simplification, BordersEndOnTheCoastLastAndATwoCoastBorderIsHalved) {
  LabelGrid g = TwoNeighbours(0);
  const auto traced = TraceBoundaries(g, BoundaryKind::Borders);
  const auto lines = SimplifyBorders(traced, g, 1.0);
  ASSERT_EQ(lines.size(), 2u);
  for (const BorderLine& l : lines) {
    EXPECT_TRUE(l.coast);
    ASSERT_GE(l.points.size(), 2u);
    // Both halves start at the middle of the border and end just past one
    // of its coasts, in the water, for the program to cut back to the coast.
    EXPECT_EQ(l.points.front(), lines[0].points.front());
    const LonLat end = l.points.back();
    EXPECT_TRUE(end.lat > 9 || end.lat < 5) << end.lat;
    EXPECT_TRUE(std::abs(end.lat - 9) < 1 || std::abs(end.lat - 5) < 1) << end.lat;
    EXPECT_EQ(g.At(g.Column(end.lon), g.Row(end.lat)), LabelGrid::kWater);
  }
  EXPECT_NE(lines[0].points.back(), lines[1].points.back());
}

TEST(Simplification, NoSegmentCutsAcrossWater) {
  // Polity 2 holds the north-east quarter of the island, with a lake in its
  // middle; the border runs from the north coast down 5E and east along 5N
  // to the east coast. Its chord, and the midpoint that halves a straight
  // two-coast border, would lie in the lake; the program cuts a coast
  // segment at the first water on it and would leave the border open.
  LabelGrid g = Window();
  const auto fs = Parse(Square(1, 1, 9, 9), Square(5, 5, 9, 9));
  RasterizePolygon(g, fs[0].polygons[0], 1);
  RasterizePolygon(g, fs[1].polygons[0], 2);
  for (int j = g.Row(7.5); j <= g.Row(6.5); ++j)
    for (int i = g.Column(6.5); i <= g.Column(7.5); ++i) g.At(i, j) = LabelGrid::kWater;
  const auto lines = SimplifyBorders(TraceBoundaries(g, BoundaryKind::Borders), g, 10.0);
  ASSERT_EQ(lines.size(), 2u);
  for (const BorderLine& l : lines)
    for (std::size_t k = 0; k + 1 < l.points.size(); ++k) {
      const LonLat a = l.points[k], b = l.points[k + 1];
      for (double t = 0.05; t < 0.95; t += 0.01) {
        const double lon = a.lon + t * (b.lon - a.lon), lat = a.lat + t * (b.lat - a.lat);
        if (lon >= 8.9 || lat >= 8.9) continue;  // the coast ends are pushed into the sea around
        EXPECT_NE(g.At(g.Column(lon), g.Row(lat)), LabelGrid::kWater) << lon << " " << lat;
      }
    }
}

TEST(Simplification, LineEndsNearWaterAreMovedIntoItAndOthersStay) {
  LabelGrid g = TwoNeighbours(0);  // the island's west coast is at 1E
  const LonLat shore = IntoWater({1.0, 7.0}, g, 1.0);
  EXPECT_LT(shore.lon, 1.0);
  EXPECT_EQ(g.At(g.Column(shore.lon), g.Row(shore.lat)), LabelGrid::kWater);
  EXPECT_EQ(IntoWater({3.0, 7.0}, g, 1.0), (LonLat{3.0, 7.0}));  // 2 degrees inland
}

TEST(SliceMerge, AnUnchangedSegmentIsOneRecordAndAChangedOneStartsAnother) {
  const BorderLine same{{{1, 1}, {2, 2}}, false};
  const BorderLine moved{{{1, 1}, {2, 3}}, false};
  const std::vector<SliceBorders> slices = {
      {100, 199, {same}},
      {200, 299, {same}},
      {300, 399, {moved}},
      {400, 499, {same}},  // back again: a new record, the old one ended at 299
  };
  const auto r = MergeSlices(slices);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].from, 100);
  EXPECT_EQ(r[0].until, 299);
  EXPECT_EQ(r[1].from, 300);
  EXPECT_EQ(r[1].until, 399);
  EXPECT_EQ(r[2].from, 400);
  EXPECT_EQ(r[2].until, 499);
}

TEST(SliceMerge, RowsChainSegmentsOfOnePeriodAndCarryTheCoastFlagOnTheLast) {
  const std::vector<TrackSegment> segs = {
      {100, 199, {0, 0}, {1, 0}, false},
      {100, 199, {1, 0}, {2, 0}, true},
      {100, 199, {2, 0}, {3, 0}, false},  // after a coast end: a new row
      {100, 150, {3, 0}, {4, 0}, false},  // another period: a new row
  };
  const auto rows = ChainSegments(segs);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].points.size(), 3u);
  EXPECT_TRUE(rows[0].coast);
  EXPECT_FALSE(rows[1].coast);
  EXPECT_EQ(rows[2].until, 150);
}

}  // namespace
}  // namespace temporama::import
