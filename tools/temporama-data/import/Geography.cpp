#include "import/Geography.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <thread>

#include "import/Boundaries.h"
#include "import/GridWalk.h"
#include "import/Simplify.h"
#include "import/TsvOut.h"
#include "platform/LinePixels.h"

namespace temporama::import {

const std::vector<int>& CheckHeights() {
  static const std::vector<int> heights = {480, 600, 720, 768, 800, 864, 900, 960, 1024, 1050, 1080, 1200, 1440};
  return heights;
}

LonLat IntoWater(LonLat end, const LabelGrid& g, double pushPx) {
  const int ci = static_cast<int>(std::lround((end.lon - g.west) / g.res));  // the corner nearest the end
  const int cj = static_cast<int>(std::lround((g.north - end.lat) / g.res));
  // The way out to the water: the water cells around, the nearer the more.
  const int reach = static_cast<int>(std::lround(0.3 / g.res));
  double sx = 0, sy = 0;  // in pixels of the 480-line map, y northward
  for (int j = cj - reach; j < cj + reach; ++j)
    for (int i = ci - reach; i < ci + reach; ++i) {
      if (!g.Inside(i, j) || g.At(i, j) != LabelGrid::kWater) continue;
      const double dx = (g.CentreLon(i) - end.lon) * kPxPerLon480, dy = (g.CentreLat(j) - end.lat) * kPxPerLat480;
      const double d2 = dx * dx + dy * dy;
      sx += dx / d2;
      sy += dy / d2;
    }
  if (sx == 0 && sy == 0) return end;
  return MovedByPixels(end, sx, sy, pushPx);
}

LonLat MovedByPixels(LonLat p, double dx, double dy, double pixels) {
  const double n = std::hypot(dx, dy);
  if (n == 0) return p;
  return {
      std::clamp(RoundCoordinate(p.lon + dx / n * pixels / kPxPerLon480), -180.0, 180.0),
      std::clamp(RoundCoordinate(p.lat + dy / n * pixels / kPxPerLat480), LabelGrid::kBottomLat, LabelGrid::kTopLat)};
}

double RoundCoordinate(double v) {
  double r = std::round(v * 100.0) / 100.0;
  return r == 0 ? 0.0 : r;  // no "-0.00"
}

bool PointInPolygon(LonLat p, const Polygon& polygon) {
  bool in = false;
  for (const Ring& ring : polygon) {
    const std::size_t n = ring.size();
    for (std::size_t k = 0, m = n - 1; k < n; m = k++) {
      const LonLat& a = ring[k];
      const LonLat& b = ring[m];
      if ((a.lat > p.lat) != (b.lat > p.lat) && p.lon < (b.lon - a.lon) * (p.lat - a.lat) / (b.lat - a.lat) + a.lon)
        in = !in;
    }
  }
  return in;
}

std::string SeedName(const std::string& utf8) {
  // Keep characters of the Latin-1 range (all in Windows-1252), at most 20.
  std::string out;
  int count = 0;
  for (std::size_t k = 0; k < utf8.size() && count < 20;) {
    const unsigned char c = static_cast<unsigned char>(utf8[k]);
    if (c < 0x80) {
      if (c >= 0x20) {
        out += static_cast<char>(c);
        ++count;
      }
      ++k;
    } else if ((c & 0xE0) == 0xC0 && k + 1 < utf8.size()) {
      const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[k + 1]) & 0x3Fu);
      if (cp >= 0xA0 && cp <= 0xFF) {
        out.append(utf8, k, 2);
        ++count;
      }
      k += 2;
    } else {
      ++k;
      while (k < utf8.size() && (static_cast<unsigned char>(utf8[k]) & 0xC0) == 0x80) ++k;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

namespace {

LonLat CornerPoint(const LabelGrid& g, std::pair<int, int> c) {
  return {RoundCoordinate(g.CornerLon(c.first)), RoundCoordinate(g.CornerLat(c.second))};
}

// Pixel components of the map area between the drawn coast lines, with the
// share of their pixels whose centre lies on water.
struct PixelRegions {
  std::vector<int> region;  // per pixel of the surface, -1 on a coast pixel or off the map
  std::vector<long> size, water;
};

PixelRegions FindPixelRegions(const MapRaster& raster, const LabelGrid& land) {
  const Surface& s = raster.MapSurface();
  const int W = s.Width();
  PixelRegions r;
  r.region.assign(static_cast<std::size_t>(W) * s.Height(), -1);
  auto at = [&](GridCell c) -> int& { return r.region[static_cast<std::size_t>(c.y) * W + c.x]; };
  std::deque<GridCell> queue;
  for (int y = 0; y <= raster.MaxY(); ++y)
    for (int x = 0; x <= raster.MaxX(); ++x) {
      if (at({x, y}) >= 0 || s.Pixel(x, y) == MapRaster::Sea()) continue;
      const int id = static_cast<int>(r.size.size());
      long size = 0, water = 0;
      auto count = [&](GridCell c) {
        ++size;
        const LonLat centre = raster.PixelCentre(c.x, c.y);
        const int i = land.Column(centre.lon), j = land.Row(centre.lat);
        if (!land.Inside(i, j) || land.At(i, j) == LabelGrid::kWater) ++water;
      };
      at({x, y}) = id;
      count({x, y});
      queue.push_back({x, y});
      WalkBreadthFirst(queue, raster.MaxX() + 1, raster.MaxY() + 1, [&](GridCell, GridCell n) {
        if (at(n) >= 0 || s.Pixel(n.x, n.y) == MapRaster::Sea()) return false;
        at(n) = id;
        count(n);
        return true;
      });
      r.size.push_back(size);
      r.water.push_back(water);
    }
  return r;
}

struct HeightCheck {
  std::unique_ptr<MapRaster> raster;
  PixelRegions regions;
  bool IsWater(int id) const { return regions.water[id] * 2 > regions.size[id]; }
  // -1: the point falls on a coast pixel (harmless); else its region.
  int RegionAt(LonLat p) const {
    int x, y;
    raster->Project(p, x, y);
    if (!raster->OnMap(x, y)) return -1;
    return regions.region[static_cast<std::size_t>(y) * raster->MapSurface().Width() + x];
  }
};

// The pixel of a region farthest from its edge, as a pixel-centre place.
LonLat RegionCentre(const HeightCheck& h, int id) {
  const MapRaster& r = *h.raster;
  const int W = r.MapSurface().Width();
  auto index = [&](GridCell c) { return static_cast<std::size_t>(c.y) * W + c.x; };
  std::vector<int> dist(h.regions.region.size(), -1);
  std::deque<GridCell> queue;
  for (int y = 0; y <= r.MaxY(); ++y)
    for (int x = 0; x <= r.MaxX(); ++x) {
      if (h.regions.region[index({x, y})] != id) continue;
      bool edge = false;
      const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
      for (int d = 0; d < 4; ++d)
        if (!r.OnMap(nx[d], ny[d]) || h.regions.region[index({nx[d], ny[d]})] != id) edge = true;
      if (edge) {
        dist[index({x, y})] = 0;
        queue.push_back({x, y});
      }
    }
  std::size_t best = queue.empty() ? 0 : index(queue.front());
  auto farther = [&](std::size_t k) { return dist[k] > dist[best] || (dist[k] == dist[best] && k < best); };
  for (const GridCell& c : queue)
    if (farther(index(c))) best = index(c);
  WalkBreadthFirst(queue, r.MaxX() + 1, r.MaxY() + 1, [&](GridCell from, GridCell to) {
    const std::size_t m = index(to);
    if (h.regions.region[m] != id || dist[m] >= 0) return false;
    dist[m] = dist[index(from)] + 1;
    if (farther(m)) best = m;
    return true;
  });
  const LonLat c = r.PixelCentre(static_cast<int>(best % W), static_cast<int>(best / W));
  return {RoundCoordinate(c.lon), RoundCoordinate(c.lat)};
}

// One worker of the seed sweep: the coast as walls at one screen height
// after another, kept as a mask rather than drawn on a map (the sweep looks
// at only a few thousand pixels around each seed).
class SeedSweep {
 public:
  SeedSweep(const std::vector<GeoLine>& coast, const LabelGrid& land, int highest)
      : coast_(coast), land_(land), raster_(kMinScreenHeight) {
    raster_.Reproject(highest);
    const std::size_t size = static_cast<std::size_t>(raster_.MaxX() + 1) * (raster_.MaxY() + 1);
    wall_.assign(size, 0);
    seen_.assign(size, 0);
  }

  // Draws the coast and the meridian pieces as the program draws them at
  // this height (8-connected lines, both ends).
  void SetHeight(int h) {
    raster_.Reproject(h);
    ++height_;
    width_ = raster_.MaxX() + 1;
    for (const auto* lines : {&coast_, &MapRaster::MeridianPieces()})
      for (const GeoLine& l : *lines)
        for (std::size_t k = 0; k + 1 < l.points.size(); ++k) {
          int x1, y1, x2, y2;
          raster_.Project(l.points[k], x1, y1);
          raster_.Project(l.points[k + 1], x2, y2);
          ForEachLinePixel(x1, y1, x2, y2, [&](int x, int y) {
            if (raster_.OnMap(x, y)) wall_[Index(x, y)] = height_;
          });
        }
    // The land grid cell of each pixel column and row, by the pixel centres.
    column_.resize(static_cast<std::size_t>(width_));
    for (int x = 0; x < width_; ++x) column_[x] = land_.Column(raster_.PixelCentre(x, 0).lon);
    row_.resize(static_cast<std::size_t>(raster_.MaxY() + 1));
    for (int y = 0; y <= raster_.MaxY(); ++y) row_[y] = land_.Row(raster_.PixelCentre(0, y).lat);
  }

  // 0 when the seed is never filled (off the map or on a coast line), 1
  // when its fill stays on water, 2 when it would paint land: the area
  // around its pixel between the walls is mostly land (the pixels of that
  // area nearest to it, at most kNear, by their centres in the land grid).
  int Try(LonLat p) {
    constexpr std::size_t kNear = 2000;
    if (p.lat < -60 || p.lat > 80 || p.lon < -180 || p.lon > 180) return 0;
    int x0, y0;
    raster_.Project(p, x0, y0);
    if (wall_[Index(x0, y0)] == height_) return 0;
    ++stamp_;
    area_.assign(1, {x0, y0});
    seen_[Index(x0, y0)] = stamp_;
    queue_.assign(1, {x0, y0});
    WalkBreadthFirst(
        queue_, raster_.MaxX() + 1, raster_.MaxY() + 1,
        [&](GridCell, GridCell n) {
          const std::size_t at = Index(n.x, n.y);
          if (wall_[at] == height_ || seen_[at] == stamp_) return false;
          seen_[at] = stamp_;
          area_.push_back(n);
          return true;
        },
        [&] { return area_.size() >= kNear; });
    std::size_t water = 0;
    for (const auto& [x, y] : area_) {
      const int i = column_[static_cast<std::size_t>(x)], j = row_[static_cast<std::size_t>(y)];
      if (!land_.Inside(i, j) || land_.At(i, j) == LabelGrid::kWater) ++water;
    }
    return water * 2 <= area_.size() ? 2 : 1;
  }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  const std::vector<GeoLine>& coast_;
  const LabelGrid& land_;
  MapRaster raster_;  // the projection; its surface is not drawn on
  // wall_ holds the number of the height whose coast passes a pixel, seen_
  // the number of the try that reached it: neither needs clearing.
  std::vector<std::uint32_t> wall_, seen_;
  std::uint32_t height_ = 0, stamp_ = 0;
  int width_ = 0;
  std::vector<int> column_, row_;
  std::vector<GridCell> area_;
  std::deque<GridCell> queue_;
};

}  // namespace

std::vector<int> FirstUnsafeHeights(const std::vector<LonLat>& seeds, const std::vector<GeoLine>& coast,
                                    const LabelGrid& land, int lowest, int highest) {
  // Each worker takes every n-th height and keeps the lowest it finds, so the
  // result does not depend on how the work was shared.
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 2u);
  std::vector<std::vector<int>> found(workers, std::vector<int>(seeds.size(), 0));
  auto sweepPart = [&](unsigned w) {
    SeedSweep sweep(coast, land, std::max(lowest, highest));
    for (int h = lowest + static_cast<int>(w); h <= highest; h += static_cast<int>(workers)) {
      sweep.SetHeight(h);
      for (std::size_t k = 0; k < seeds.size(); ++k)
        if (found[w][k] == 0 && sweep.Try(seeds[k]) == 2) found[w][k] = h;
    }
  };
  std::vector<std::thread> threads;
  for (unsigned w = 1; w < workers; ++w) threads.emplace_back(sweepPart, w);
  sweepPart(0);
  for (std::thread& t : threads) t.join();
  std::vector<int> first(seeds.size(), 0);
  for (std::size_t k = 0; k < seeds.size(); ++k)
    for (const std::vector<int>& f : found)
      if (f[k] != 0 && (first[k] == 0 || f[k] < first[k])) first[k] = f[k];
  return first;
}

namespace {

// The land: every polygon of the latest slice, named or not, without the
// islands below a few cells (lost in simplification anyway) and the lakes
// too small to show at 480 lines (they could never be filled).
LabelGrid BuildLand(const GeographyOptions& opt, const std::filesystem::path& slices, std::string& log) {
  LabelGrid land = LabelGrid::World(opt.cellDegrees);
  for (const Feature& f : ReadFeatures(slices / "world_2010.geojson"))
    for (const Polygon& p : f.polygons) RasterizePolygon(land, p, 0);
  const Components c = FindComponents(land);
  long islands = 0, lakes = 0;
  for (std::size_t k = 0; k < land.cells.size(); ++k) {
    const int id = c.component[k];
    if (c.label[id] >= 0 && c.size[id] < opt.minIslandCells) {
      land.cells[k] = LabelGrid::kWater;
      ++islands;
    }
    if (c.label[id] < 0 && c.size[id] < opt.minLakeCells) {
      land.cells[k] = 0;
      ++lakes;
    }
  }
  Appendf(log, "land: %ld island cells and %ld lake cells removed\n", islands, lakes);
  return land;
}

// The coast: the land's outline, simplified.
std::vector<GeoLine> TraceCoast(const LabelGrid& land, const GeographyOptions& opt, std::string& log) {
  std::vector<GeoLine> coast;
  std::size_t segments = 0;
  for (const CornerLine& cl : TraceBoundaries(land, BoundaryKind::Coast)) {
    std::vector<LonLat> pts;
    pts.reserve(cl.corners.size());
    for (auto c : cl.corners) pts.push_back(CornerPoint(land, c));
    GeoLine g{"coast", Simplify(pts, opt.coastTolerancePx)};
    if (g.points.size() < 2) continue;
    // Land cut by the east edge of the map: the edge pixel column lies one
    // or two pixels left of the fill frame at some heights, so carry the
    // coast a degree past the edge to close the land against the frame.
    if (g.points.front().lon >= 180) g.points.insert(g.points.begin(), {181, g.points.front().lat});
    if (g.points.back().lon >= 180) g.points.push_back({181, g.points.back().lat});
    segments += g.points.size() - 1;
    coast.push_back(std::move(g));
  }
  Appendf(log, "coast: %zu lines, %zu segments\n", coast.size(), segments);
  return coast;
}

// Water lines: the great rivers, simplified hard (the program keeps 160).
std::vector<GeoLine> GreatRivers(const std::filesystem::path& naturalEarth, const LabelGrid& land, std::string& log) {
  const std::vector<std::string> wanted = {"Nile",  "Mississippi", "Amazonas", "Chang Jiang", "Yangtze", "Danube",
                                           "Donau", "Volga",       "Ob",       "Lena",        "Congo",   "Mekong"};
  std::vector<GeoLine> rivers;
  std::size_t count = 0;
  for (const Feature& f : ReadFeatures(naturalEarth / "50m" / "ne_50m_rivers_lake_centerlines.json")) {
    if (std::find(wanted.begin(), wanted.end(), f.name) == wanted.end()) continue;
    for (const auto& l : f.lines) {
      std::vector<LonLat> pts;
      for (LonLat p : l) pts.push_back({RoundCoordinate(p.lon), RoundCoordinate(p.lat)});
      GeoLine g{f.name, Simplify(pts, 1.5)};
      if (g.points.size() < 2) continue;
      // A mouth that stops short of the drawn coast would let fills round
      // the river's end; a short push, so as not to reach across an estuary.
      g.points.front() = IntoWater(g.points.front(), land, 1.0);
      g.points.back() = IntoWater(g.points.back(), land, 1.0);
      count += g.points.size() - 1;
      rivers.push_back(std::move(g));
    }
  }
  Appendf(log, "water lines: %zu lines, %zu segments\n", rivers.size(), count);
  return rivers;
}

// The water regions the drawn coast leaves at every check height, and
// which of them the seeds placed so far reach.
class SeedCover {
 public:
  SeedCover(const std::vector<GeoLine>& coast, const LabelGrid& land) {
    for (int h : CheckHeights()) {
      HeightCheck c;
      c.raster = std::make_unique<MapRaster>(h);
      c.raster->DrawLines(coast, MapRaster::Sea());
      c.raster->DrawMeridianPieces(MapRaster::Sea());
      c.regions = FindPixelRegions(*c.raster, land);
      covered_.emplace_back(c.regions.size.size(), 0);
      checks_.push_back(std::move(c));
    }
  }

  // Whether the point lies on water (or a coast pixel) at every height.
  bool ValidEverywhere(LonLat p) const {
    for (const HeightCheck& c : checks_) {
      const int id = c.RegionAt(p);
      if (id >= 0 && !c.IsWater(id)) return false;
    }
    return true;
  }

  void Cover(LonLat p) {
    for (std::size_t k = 0; k < checks_.size(); ++k)
      if (int id = checks_[k].RegionAt(p); id >= 0) covered_[k][static_cast<std::size_t>(id)] = 1;
  }

  void CoverOnly(const std::vector<LonLat>& places) {
    for (std::vector<char>& c : covered_) std::fill(c.begin(), c.end(), 0);
    for (LonLat p : places) Cover(p);
  }

  // A first seed for every water region no seed reaches: the largest
  // regions first so that the world ocean is seed 1, the largest map first,
  // then the smaller ones; a candidate on land at some height is rejected.
  std::vector<LonLat> PlaceSeeds(long& rejected) {
    std::vector<LonLat> places;
    for (std::size_t k = checks_.size(); k-- > 0;) {
      const HeightCheck& check = checks_[k];
      std::vector<int> order;
      for (int id = 0; id < static_cast<int>(check.regions.size.size()); ++id)
        if (check.IsWater(id)) order.push_back(id);
      std::stable_sort(order.begin(), order.end(),
                       [&](int a, int b) { return check.regions.size[a] > check.regions.size[b]; });
      for (int id : order) {
        if (covered_[k][static_cast<std::size_t>(id)]) continue;
        const LonLat p = RegionCentre(check, id);
        if (check.RegionAt(p) != id) continue;
        if (!ValidEverywhere(p)) {
          ++rejected;
          continue;
        }
        places.push_back(p);
        Cover(p);
      }
    }
    return places;
  }

  void LogUnseeded(std::string& log) const {
    for (std::size_t k = 0; k < checks_.size(); ++k) {
      long unseeded = 0, unseededPx = 0, largest = 0;
      for (std::size_t id = 0; id < covered_[k].size(); ++id)
        if (checks_[k].IsWater(static_cast<int>(id)) && !covered_[k][id]) {
          ++unseeded;
          unseededPx += checks_[k].regions.size[id];
          largest = std::max(largest, checks_[k].regions.size[id]);
        }
      Appendf(log, "seeds at %4d lines: %ld water regions left unfilled (%ld px, largest %ld)\n",
              checks_[k].raster->ScreenHeight(), unseeded, unseededPx, largest);
    }
  }

 private:
  std::vector<HeightCheck> checks_;
  std::vector<std::vector<char>> covered_;
};

// A seed placed at one of the check heights may still fall on the land side
// of the drawn coast at another, and its fill would then paint a continent:
// keeps only seeds that are safe at every height.
std::vector<LonLat> DropUnsafeSeeds(const std::vector<LonLat>& places, const Geography& geo, std::string& log) {
  const std::vector<int> unsafe = FirstUnsafeHeights(places, geo.coast, geo.land);
  std::vector<LonLat> kept;
  std::string dropped;
  long droppedCount = 0;
  for (std::size_t k = 0; k < places.size(); ++k) {
    if (unsafe[k] == 0) {
      kept.push_back(places[k]);
      continue;
    }
    ++droppedCount;
    Appendf(dropped, " %.2f,%.2f@%d", places[k].lat, places[k].lon, unsafe[k]);
  }
  Appendf(log, "seeds: %ld dropped, on land at some height %d..%d (lat,lon@height):", droppedCount, kMinScreenHeight,
          kMaxScreenHeight);
  log += dropped + "\n";
  return kept;
}

// Names from Natural Earth: a lake or sea containing the seed, else "Ocean".
std::vector<SeaSeed> NameSeeds(const std::vector<LonLat>& places, const std::filesystem::path& naturalEarth) {
  const std::vector<Feature> lakes = ReadFeatures(naturalEarth / "50m" / "ne_50m_lakes.json");
  const std::vector<Feature> marine = ReadFeatures(naturalEarth / "50m" / "ne_50m_geography_marine_polys.json");
  auto containing = [](LonLat p, const std::vector<Feature>& set) -> std::string {
    for (const Feature& f : set) {
      if (f.name.empty()) continue;
      for (const Polygon& poly : f.polygons)
        if (PointInPolygon(p, poly)) return f.name;
    }
    return {};
  };
  std::vector<SeaSeed> seeds;
  for (LonLat p : places) {
    std::string name = containing(p, lakes);
    if (name.empty()) name = containing(p, marine);
    if (name.empty()) name = "Ocean";
    seeds.push_back({SeedName(name), p});
  }
  return seeds;
}

}  // namespace

Geography BuildGeography(const GeographyOptions& opt, std::string& log) {
  const auto slices = opt.geodata / "historical-basemaps";
  const auto naturalEarth = opt.geodata / "natural-earth";
  Geography geo;
  geo.land = BuildLand(opt, slices, log);
  geo.coast = TraceCoast(geo.land, opt, log);
  geo.waterLines = GreatRivers(naturalEarth, geo.land, log);

  // Seeds: one for every water region the drawn coast leaves at any check
  // height, as long as it falls on water at every height.
  SeedCover cover(geo.coast, geo.land);
  long rejected = 0;
  const std::vector<LonLat> places = DropUnsafeSeeds(cover.PlaceSeeds(rejected), geo, log);
  cover.CoverOnly(places);
  geo.seeds = NameSeeds(places, naturalEarth);
  cover.LogUnseeded(log);
  Appendf(log, "seeds: %zu (%ld candidates rejected: on land at some height)\n", geo.seeds.size(), rejected);
  return geo;
}

}  // namespace temporama::import
