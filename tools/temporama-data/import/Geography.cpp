#include "import/Geography.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <thread>

#include "import/Boundaries.h"
#include "import/Simplify.h"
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
      if (!g.inside(i, j) || g.at(i, j) != LabelGrid::kWater) continue;
      const double dx = (g.centreLon(i) - end.lon) * kPxPerLon480, dy = (g.centreLat(j) - end.lat) * kPxPerLat480;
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
  return {RoundCoordinate(g.cornerLon(c.first)), RoundCoordinate(g.cornerLat(c.second))};
}

// Pixel components of the map area between the drawn coast lines, with the
// share of their pixels whose centre lies on water.
struct PixelRegions {
  std::vector<int> region;  // per pixel of the surface, -1 on a coast pixel or off the map
  std::vector<long> size, water;
};

PixelRegions FindPixelRegions(const MapRaster& raster, const LabelGrid& land) {
  const Surface& s = raster.surface();
  const int W = s.Width();
  PixelRegions r;
  r.region.assign(static_cast<std::size_t>(W) * s.Height(), -1);
  std::vector<int> stack;
  for (int y = 0; y <= raster.maxY(); ++y)
    for (int x = 0; x <= raster.maxX(); ++x) {
      const std::size_t k0 = static_cast<std::size_t>(y) * W + x;
      if (r.region[k0] >= 0 || s.Pixel(x, y) == MapRaster::Sea()) continue;
      const int id = static_cast<int>(r.size.size());
      long size = 0, water = 0;
      r.region[k0] = id;
      stack.push_back(static_cast<int>(k0));
      while (!stack.empty()) {
        const int k = stack.back();
        stack.pop_back();
        const int px = k % W, py = k / W;
        ++size;
        const LonLat c = raster.PixelCentre(px, py);
        const int i = land.column(c.lon), j = land.row(c.lat);
        if (!land.inside(i, j) || land.at(i, j) == LabelGrid::kWater) ++water;
        const int nx[4] = {px + 1, px - 1, px, px}, ny[4] = {py, py, py + 1, py - 1};
        for (int d = 0; d < 4; ++d) {
          if (!raster.OnMap(nx[d], ny[d])) continue;
          const std::size_t m = static_cast<std::size_t>(ny[d]) * W + nx[d];
          if (r.region[m] >= 0 || s.Pixel(nx[d], ny[d]) == MapRaster::Sea()) continue;
          r.region[m] = id;
          stack.push_back(static_cast<int>(m));
        }
      }
      r.size.push_back(size);
      r.water.push_back(water);
    }
  return r;
}

struct HeightCheck {
  std::unique_ptr<MapRaster> raster;
  PixelRegions regions;
  bool isWater(int id) const { return regions.water[id] * 2 > regions.size[id]; }
  // -1: the point falls on a coast pixel (harmless); else its region.
  int regionAt(LonLat p) const {
    int x, y;
    raster->Project(p, x, y);
    if (!raster->OnMap(x, y)) return -1;
    return regions.region[static_cast<std::size_t>(y) * raster->surface().Width() + x];
  }
};

// The pixel of a region farthest from its edge, as a pixel-centre place.
LonLat RegionCentre(const HeightCheck& h, int id) {
  const MapRaster& r = *h.raster;
  const int W = r.surface().Width();
  std::vector<int> dist(h.regions.region.size(), -1);
  std::deque<int> q;
  for (int y = 0; y <= r.maxY(); ++y)
    for (int x = 0; x <= r.maxX(); ++x) {
      const std::size_t k = static_cast<std::size_t>(y) * W + x;
      if (h.regions.region[k] != id) continue;
      bool edge = false;
      const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
      for (int d = 0; d < 4; ++d)
        if (!r.OnMap(nx[d], ny[d]) || h.regions.region[static_cast<std::size_t>(ny[d]) * W + nx[d]] != id) edge = true;
      if (edge) {
        dist[k] = 0;
        q.push_back(static_cast<int>(k));
      }
    }
  int best = q.empty() ? -1 : q.front();
  while (!q.empty()) {
    const int k = q.front();
    q.pop_front();
    if (dist[k] > dist[best] || (dist[k] == dist[best] && k < best)) best = k;
    const int x = k % W, y = k / W;
    const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
    for (int d = 0; d < 4; ++d) {
      if (!r.OnMap(nx[d], ny[d])) continue;
      const std::size_t m = static_cast<std::size_t>(ny[d]) * W + nx[d];
      if (h.regions.region[m] == id && dist[m] < 0) {
        dist[m] = dist[k] + 1;
        q.push_back(static_cast<int>(m));
      }
    }
  }
  const LonLat c = r.PixelCentre(best % W, best / W);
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
    const std::size_t size = static_cast<std::size_t>(raster_.maxX() + 1) * (raster_.maxY() + 1);
    wall_.assign(size, 0);
    seen_.assign(size, 0);
  }

  // Draws the coast and the meridian pieces as the program draws them at
  // this height (8-connected lines, both ends).
  void SetHeight(int h) {
    raster_.Reproject(h);
    ++height_;
    width_ = raster_.maxX() + 1;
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
    for (int x = 0; x < width_; ++x) column_[x] = land_.column(raster_.PixelCentre(x, 0).lon);
    row_.resize(static_cast<std::size_t>(raster_.maxY() + 1));
    for (int y = 0; y <= raster_.maxY(); ++y) row_[y] = land_.row(raster_.PixelCentre(0, y).lat);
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
    for (std::size_t q = 0; q < area_.size() && area_.size() < kNear; ++q) {
      const auto [x, y] = area_[q];
      const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
      for (int d = 0; d < 4; ++d) {
        if (!raster_.OnMap(nx[d], ny[d])) continue;
        const std::size_t at = Index(nx[d], ny[d]);
        if (wall_[at] == height_ || seen_[at] == stamp_) continue;
        seen_[at] = stamp_;
        area_.emplace_back(nx[d], ny[d]);
      }
    }
    std::size_t water = 0;
    for (const auto& [x, y] : area_) {
      const int i = column_[x], j = row_[y];
      if (!land_.inside(i, j) || land_.at(i, j) == LabelGrid::kWater) ++water;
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
  std::vector<std::pair<int, int>> area_;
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

Geography BuildGeography(const GeographyOptions& opt, std::string& log) {
  Geography geo;
  char line[256];
  const auto hb = opt.geodata / "historical-basemaps";
  const auto ne = opt.geodata / "natural-earth";

  // Land: every polygon of the latest slice, named or not.
  geo.land = LabelGrid::World(opt.cellDegrees);
  for (const Feature& f : ReadFeatures(hb / "world_2010.geojson"))
    for (const Polygon& p : f.polygons) RasterizePolygon(geo.land, p, 0);
  {
    // Islands below a few cells would be lost in simplification and lakes
    // too small to show at 480 lines could never be filled: remove both.
    Components c = FindComponents(geo.land);
    long islands = 0, lakes = 0;
    for (std::size_t k = 0; k < geo.land.cells.size(); ++k) {
      const int id = c.component[k];
      if (c.label[id] >= 0 && c.size[id] < opt.minIslandCells) {
        geo.land.cells[k] = LabelGrid::kWater;
        ++islands;
      }
      if (c.label[id] < 0 && c.size[id] < opt.minLakeCells) {
        geo.land.cells[k] = 0;
        ++lakes;
      }
    }
    std::snprintf(line, sizeof line, "land: %ld island cells and %ld lake cells removed\n", islands, lakes);
    log += line;
  }

  // Coast.
  std::size_t segments = 0;
  for (const CornerLine& cl : TraceBoundaries(geo.land, BoundaryKind::Coast)) {
    std::vector<LonLat> pts;
    pts.reserve(cl.corners.size());
    for (auto c : cl.corners) pts.push_back(CornerPoint(geo.land, c));
    GeoLine g{"coast", Simplify(pts, opt.coastTolerancePx)};
    if (g.points.size() < 2) continue;
    // Land cut by the east edge of the map: the edge pixel column lies one
    // or two pixels left of the fill frame at some heights, so carry the
    // coast a degree past the edge to close the land against the frame.
    if (g.points.front().lon >= 180) g.points.insert(g.points.begin(), {181, g.points.front().lat});
    if (g.points.back().lon >= 180) g.points.push_back({181, g.points.back().lat});
    segments += g.points.size() - 1;
    geo.coast.push_back(std::move(g));
  }
  std::snprintf(line, sizeof line, "coast: %zu lines, %zu segments\n", geo.coast.size(), segments);
  log += line;

  // Water lines: the great rivers, simplified hard (the program keeps 160).
  {
    const std::vector<std::string> wanted = {"Nile",  "Mississippi", "Amazonas", "Chang Jiang", "Yangtze", "Danube",
                                             "Donau", "Volga",       "Ob",       "Lena",        "Congo",   "Mekong"};
    std::size_t count = 0;
    for (const Feature& f : ReadFeatures(ne / "50m" / "ne_50m_rivers_lake_centerlines.json")) {
      if (std::find(wanted.begin(), wanted.end(), f.name) == wanted.end()) continue;
      for (const auto& l : f.lines) {
        std::vector<LonLat> pts;
        for (LonLat p : l) pts.push_back({RoundCoordinate(p.lon), RoundCoordinate(p.lat)});
        GeoLine g{f.name, Simplify(pts, 1.5)};
        if (g.points.size() < 2) continue;
        // A mouth that stops short of the drawn coast would let fills round
        // the river's end; a short push, so as not to reach across an estuary.
        g.points.front() = IntoWater(g.points.front(), geo.land, 1.0);
        g.points.back() = IntoWater(g.points.back(), geo.land, 1.0);
        count += g.points.size() - 1;
        geo.waterLines.push_back(std::move(g));
      }
    }
    std::snprintf(line, sizeof line, "water lines: %zu lines, %zu segments\n", geo.waterLines.size(), count);
    log += line;
  }

  // Seeds: a first one per water body of the land grid, then one for every
  // water region the drawn coast leaves unseeded at any check height, as
  // long as it falls on water at every height.
  std::vector<HeightCheck> checks;
  for (int h : CheckHeights()) {
    HeightCheck c;
    c.raster = std::make_unique<MapRaster>(h);
    c.raster->DrawLines(geo.coast, MapRaster::Sea());
    c.raster->DrawMeridianPieces(MapRaster::Sea());
    c.regions = FindPixelRegions(*c.raster, geo.land);
    checks.push_back(std::move(c));
  }
  auto validEverywhere = [&](LonLat p) {
    for (const HeightCheck& c : checks) {
      const int id = c.regionAt(p);
      if (id >= 0 && !c.isWater(id)) return false;
    }
    return true;
  };
  std::vector<LonLat> places;
  std::vector<std::vector<char>> covered(checks.size());
  for (std::size_t k = 0; k < checks.size(); ++k) covered[k].assign(checks[k].regions.size.size(), 0);
  auto cover = [&](LonLat p) {
    for (std::size_t k = 0; k < checks.size(); ++k)
      if (int id = checks[k].regionAt(p); id >= 0) covered[k][id] = 1;
  };
  auto add = [&](LonLat p) {
    places.push_back(p);
    cover(p);
  };
  long rejected = 0;
  // Largest regions first so that the world ocean is seed 1; the largest
  // map first, then the smaller ones.
  for (std::size_t k = checks.size(); k-- > 0;) {
    std::vector<int> order;
    for (int id = 0; id < static_cast<int>(checks[k].regions.size.size()); ++id)
      if (checks[k].isWater(id)) order.push_back(id);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return checks[k].regions.size[a] > checks[k].regions.size[b]; });
    for (int id : order) {
      if (covered[k][id]) continue;
      const LonLat p = RegionCentre(checks[k], id);
      if (checks[k].regionAt(p) != id) continue;
      if (validEverywhere(p))
        add(p);
      else
        ++rejected;
    }
  }

  // A seed placed at one of the check heights may still fall on the land
  // side of the drawn coast at another, and its fill would then paint a
  // continent: keep only seeds that are safe at every height.
  {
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
      std::snprintf(line, sizeof line, " %.2f,%.2f@%d", places[k].lat, places[k].lon, unsafe[k]);
      dropped += line;
    }
    places = std::move(kept);
    for (std::vector<char>& c : covered) std::fill(c.begin(), c.end(), 0);
    for (LonLat p : places) cover(p);
    std::snprintf(line, sizeof line,
                  "seeds: %ld dropped, on land at some height %d..%d (lat,lon@height):", droppedCount, kMinScreenHeight,
                  kMaxScreenHeight);
    log += line + dropped + "\n";
  }

  // Names from Natural Earth: a lake or sea containing the seed, else the
  // nearest named sea by its label point.
  std::vector<Feature> lakes = ReadFeatures(ne / "50m" / "ne_50m_lakes.json");
  std::vector<Feature> marine = ReadFeatures(ne / "50m" / "ne_50m_geography_marine_polys.json");
  for (LonLat p : places) {
    std::string name;
    for (const auto* set : {&lakes, &marine}) {
      for (const Feature& f : *set) {
        if (f.name.empty()) continue;
        for (const Polygon& poly : f.polygons)
          if (PointInPolygon(p, poly)) {
            name = f.name;
            break;
          }
        if (!name.empty()) break;
      }
      if (!name.empty()) break;
    }
    if (name.empty()) name = "Ocean";
    geo.seeds.push_back({SeedName(name), p});
  }

  for (std::size_t k = 0; k < checks.size(); ++k) {
    long unseeded = 0, unseededPx = 0, largest = 0;
    for (std::size_t id = 0; id < covered[k].size(); ++id)
      if (checks[k].isWater(static_cast<int>(id)) && !covered[k][id]) {
        ++unseeded;
        unseededPx += checks[k].regions.size[id];
        largest = std::max(largest, checks[k].regions.size[id]);
      }
    std::snprintf(line, sizeof line, "seeds at %4d lines: %ld water regions left unfilled (%ld px, largest %ld)\n",
                  checks[k].raster->screenHeight(), unseeded, unseededPx, largest);
    log += line;
  }
  std::snprintf(line, sizeof line, "seeds: %zu (%ld candidates rejected: on land at some height)\n", geo.seeds.size(),
                rejected);
  log += line;
  return geo;
}

}  // namespace temporama::import
