#include "import/Fidelity.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "import/TsvOut.h"
#include "kit/Dates.h"
#include "map/BorderTables.h"
#include "map/Palette.h"

namespace temporama::import {

bool SnapSegment(const Surface& s, int& x1, int& y1, int& x2, int& y2) {
  // Projected ends are within the 16-bit range the program's tables hold.
  std::int16_t p[4] = {static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
                       static_cast<std::int16_t>(y2)};
  const bool coast = SnapCoastSegment(s, MapRaster::Sea(), p[0], p[1], p[2], p[3]) != 0;
  x1 = p[0];
  y1 = p[1];
  x2 = p[2];
  y2 = p[3];
  return coast;
}

LonLat EventPlace(const RegionEvent& e) {
  const double lat = (e.place[e.place.find(' ') - 1] == 'S' ? -1 : 1) * std::stod(e.place);
  const std::string lonText = e.place.substr(e.place.find(' ') + 1);
  const double lon = (lonText.back() == 'W' ? -1 : 1) * std::stod(lonText);
  return {lon, lat};
}

std::vector<LiveBorder> ProjectBorders(const MapRaster& r, const std::vector<TrackSegment>& tracks) {
  std::vector<LiveBorder> out;
  out.reserve(tracks.size());
  for (const TrackSegment& t : tracks) {
    LiveBorder g{0, 0, 0, 0, t.coast};
    r.Project(t.a, g.x1, g.y1);
    r.Project(t.b, g.x2, g.y2);
    if (g.coast) g.coast = SnapSegment(r.surface(), g.x1, g.y1, g.x2, g.y2);
    out.push_back(g);
  }
  return out;
}

std::vector<LiveBorder> LiveBorders(const MapRaster& r, const PoliticalMap& pm, double date) {
  std::vector<TrackSegment> live;
  for (const TrackSegment& t : pm.tracks)
    if (t.from <= date + 0.001 && t.until >= date) live.push_back(t);
  return ProjectBorders(r, live);
}

void RenderPoliticalMap(MapRaster& r, const Geography& geo, const PoliticalMap& pm,
                        const std::vector<RegionEvent>& events, double date, Surface* lines,
                        const FillWatcher& beforeFill) {
  r.BuildBaseMap(geo.coast, geo.seeds, geo.waterLines);
  Surface& s = r.surface();
  const std::vector<LiveBorder> live = LiveBorders(r, pm, date);
  auto drawBorders = [&](Rgb c, bool restoreEnds) {
    for (const LiveBorder& g : live) {
      s.Line(g.x1, g.y1, g.x2, g.y2, c);
      s.SetPixel(g.x1, g.y1, c);
      s.SetPixel(g.x2, g.y2, c);
      if (restoreEnds && g.coast) s.SetPixel(g.x2, g.y2, MapRaster::Sea());
    }
  };
  drawBorders(MapRaster::Sea(), false);
  const int w = static_cast<int>(std::lrint(r.mapWidth())), h = static_cast<int>(std::lrint(r.mapHeight()));
  auto fill = [&](std::size_t k) {
    int x, y;
    r.Project(EventPlace(events[k]), x, y);
    s.RectOutline(0, 0, w + 1, h + 1, MapRaster::Sea());
    if (beforeFill) beforeFill(k, x, y);
    s.BorderFill(x, y, PaletteColour(events[k].colour), MapRaster::Sea());
    s.RectOutline(0, 0, w + 1, h + 1, kBlack);
  };
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t k = 0; k < events.size(); ++k) {
      const RegionEvent& e = events[k];
      if (e.kind != "place" || e.colour < 0 || e.date > date || e.until < date) continue;
      if ((pass == 0) == e.title.empty()) continue;  // titled (recorded) fills first, then the deferred ones
      if (pass == 0 && e.colour == 0) continue;
      fill(k);
    }
  drawBorders(kBlack, true);
  if (lines) {
    lines->Resize(s.Width(), s.Height());
    for (const LiveBorder& g : live) lines->Line(g.x1, g.y1, g.x2, g.y2, kWhite);
    for (const GeoLine& l : geo.coast)
      for (std::size_t k = 0; k + 1 < l.points.size(); ++k) {
        int ax, ay, bx, by;
        r.Project(l.points[k], ax, ay);
        r.Project(l.points[k + 1], bx, by);
        lines->Line(ax, ay, bx, by, kWhite);
      }
  }
  if (date > -8000) r.DrawLines(geo.waterLines, MapRaster::Sea());
}

namespace {
// The polity the slice puts at a pixel of the map (0 unclaimed), or -1 on
// water, a river or off the slice's grid.
int SlicePolity(const MapRaster& r, const PoliticalMap& pm, const SliceResult& sl, int x, int y) {
  const LonLat c = r.PixelCentre(x, y);
  const int i = pm.land.column(c.lon), j = pm.land.row(c.lat);
  if (!pm.land.inside(i, j)) return -1;
  return sl.base[static_cast<std::size_t>(j) * pm.land.width + i];
}
}  // namespace

void ForEachLandPixel(const MapRaster& r, const Geography& geo, const PoliticalMap& pm, const SliceResult& sl,
                      const std::function<void(int x, int y, int polity, Rgb want)>& visit) {
  for (int y = 1; y < r.maxY(); ++y)
    for (int x = 1; x < r.maxX(); ++x) {
      const LonLat c = r.PixelCentre(x, y);
      const int fi = geo.land.column(c.lon), fj = geo.land.row(c.lat);
      if (!geo.land.inside(fi, fj) || geo.land.at(fi, fj) < 0) continue;
      const int polity = SlicePolity(r, pm, sl, x, y);
      if (polity < 0) continue;  // a river cell
      visit(x, y, polity, polity == 0 ? kBlack : PaletteColour(PolityColour(pm, polity)));
    }
}

std::vector<FidelityRow> MeasureFidelity(const Geography& geo, const PoliticalMap& pm,
                                         const std::vector<RegionEvent>& events, int height,
                                         const std::string& pictures, const std::vector<int>& pictureYears) {
  std::vector<FidelityRow> rows;
  for (const SliceResult& sl : pm.slices) {
    if (sl.until < -8000) continue;
    const double date = std::max(sl.from, -8000.0);
    MapRaster r(height);
    Surface lines;
    RenderPoliticalMap(r, geo, pm, events, date, &lines);
    long land = 0, match = 0, offLines = 0, matchOffLines = 0;
    std::map<int, long> missed;
    std::vector<std::pair<int, int>> missedPixels;
    ForEachLandPixel(r, geo, pm, sl, [&](int x, int y, int polity, Rgb want) {
      const Rgb got = r.surface().Pixel(x, y);
      ++land;
      match += got == want;
      if (got != want) {
        ++missed[polity];
        missedPixels.push_back({x, y});
      }
      if (lines.Pixel(x, y) != kWhite) {
        ++offLines;
        matchOffLines += got == want;
      }
    });
    std::vector<std::pair<long, int>> order;
    for (auto [id, n] : missed) order.push_back({-n, id});
    std::sort(order.begin(), order.end());
    std::string worst;
    for (std::size_t k = 0; k < order.size() && k < 3; ++k)
      worst += (k ? ", " : "") + (order[k].second ? pm.registry.Name(order[k].second) : std::string("unclaimed")) +
               " " + std::to_string(-order[k].first);
    rows.push_back({sl.file.year, land ? static_cast<double>(match) / land : 0,
                    offLines ? static_cast<double>(matchOffLines) / offLines : 0, worst});
    if (!pictures.empty() && std::find(pictureYears.begin(), pictureYears.end(), sl.file.year) != pictureYears.end())
      r.WritePpm(pictures + "/map" + std::to_string(sl.file.year) + "-" + std::to_string(height) + ".ppm");
    if (!pictures.empty()) {
      // The same map with every land pixel in the wrong colour in white.
      for (auto [x, y] : missedPixels) r.surface().SetPixel(x, y, kWhite);
      r.WritePpm(pictures + "/missed" + std::to_string(sl.file.year) + "-" + std::to_string(height) + ".ppm");
    }
  }
  return rows;
}

void PaintIceStage(MapRaster& r, const Geography& geo, const PoliticalMap& pm, const std::vector<RegionEvent>& fills,
                   double date, const std::function<void(std::size_t fill, std::size_t painted)>& painted) {
  r.BuildBaseMap(geo.coast, geo.seeds, geo.waterLines);
  Surface& s = r.surface();
  const int w = static_cast<int>(std::lrint(r.mapWidth())), h = static_cast<int>(std::lrint(r.mapHeight()));
  s.SetClip(0, 0, w, static_cast<int>(std::lrint(r.mapHeight() / 3)));
  for (const TrackSegment& t : pm.tracks) {
    if (t.from > date + 0.001 || t.until < date) continue;
    int x1, y1, x2, y2;
    r.Project(t.a, x1, y1);
    r.Project(t.b, x2, y2);
    s.Line(x1, y1, x2, y2, kWhite);
  }
  for (std::size_t k = 0; k < fills.size(); ++k) {
    const RegionEvent& e = fills[k];
    if (e.colour != 15 || e.date != date) continue;
    int x, y;
    r.Project(EventPlace(e), x, y);
    s.RectOutline(0, 0, w + 1, h + 1, kWhite);
    s.BorderFill(x, y, kWhite, kWhite);
    s.RectOutline(0, 0, w + 1, h + 1, kBlack);
    if (painted) painted(k, s.LastFillPixels());
  }
  s.RemoveClip();
}

std::string CheckIce(const Geography& geo, const PoliticalMap& pm, const IceSheets& ice, int height,
                     const std::string& pictures) {
  std::string out;
  std::vector<double> dates;
  for (const RegionEvent& e : ice.fills)
    if (e.colour == 15 && (dates.empty() || dates.back() != e.date)) dates.push_back(e.date);
  for (double date : dates) {
    MapRaster r(height);
    PaintIceStage(r, geo, pm, ice.fills, date, {});
    const Surface& s = r.surface();
    // The stage's outlines as polygons, from the outline segments live at the date.
    std::vector<Polygon> sheets;
    Ring ring;
    for (const TrackSegment& t : ice.outlines) {
      if (t.from != date) continue;
      ring.push_back(t.a);
      if (t.b == ring.front()) {
        sheets.push_back({ring});
        ring.clear();
      }
    }
    long inside = 0, white = 0, leaked = 0;
    for (int y = 0; y <= r.maxY(); ++y)
      for (int x = 0; x <= r.maxX(); ++x) {
        const LonLat c = r.PixelCentre(x, y);
        bool in = false;
        for (const Polygon& p : sheets) in = in || PointInPolygon(c, p);
        const bool isWhite = s.Pixel(x, y) == kWhite;
        inside += in;
        white += in && isWhite;
        leaked += !in && isWhite;
      }
    char line[200];
    std::snprintf(line, sizeof line, "ice %s at %d lines: %.1f%% of the sheets white, %ld white pixels outside them\n",
                  kit::FormatDate(static_cast<float>(date)).c_str(), height, inside ? 100.0 * white / inside : 0.0,
                  leaked);
    out += line;
    if (!pictures.empty())
      r.WritePpm(pictures + "/ice" + std::to_string(static_cast<long>(-date)) + "-" + std::to_string(height) + ".ppm");
  }
  return out;
}

namespace {
// The palette colour the slice wants at a pixel of the map, or -1 off its land.
int WantedColour(const MapRaster& r, const PoliticalMap& pm, const SliceResult& sl, int x, int y) {
  const int polity = SlicePolity(r, pm, sl, x, y);
  if (polity < 0) return -1;
  return PolityColour(pm, polity);
}
}  // namespace

std::string DropLeakingFills(const Geography& geo, const PoliticalMap& pm, std::vector<RegionEvent>& events,
                             int height) {
  std::string out;
  long dropped = 0;
  std::set<int> slicesWithDrops;
  for (const SliceResult& sl : pm.slices) {
    if (sl.until < -8000) continue;
    const double date = std::max(sl.from, -8000.0);
    for (int round = 0; round < 40; ++round) {
      MapRaster r(height);
      FloodFiller probe;
      std::size_t worst = events.size();
      double worstRatio = 0;
      RenderPoliticalMap(r, geo, pm, events, date, nullptr, [&](std::size_t k, int x, int y) {
        const RegionEvent& e = events[k];
        if (!e.title.empty()) return;  // the polity's own record stays
        const Surface& s = r.surface();
        long own = 0, foreign = 0;
        probe.FillBuffer(s.ShownPixels().data(), s.Width(), s.Height(), {0, 0, s.Width(), s.Height()}, x, y,
                         MapRaster::Sea(), [&](int row, int x0, int x1) {
                           for (int px = x0; px <= x1; ++px) {
                             const int want = WantedColour(r, pm, sl, px, row);
                             if (want >= 0) (want == e.colour ? own : foreign) += 1;
                           }
                         });
        const double ratio = static_cast<double>(foreign) / std::max(own, 1L);
        if (foreign > std::max(400L, own) && ratio > worstRatio) {
          worstRatio = ratio;
          worst = k;
        }
      });
      if (worst == events.size()) break;
      events.erase(events.begin() + static_cast<std::ptrdiff_t>(worst));
      ++dropped;
      slicesWithDrops.insert(sl.file.year);
    }
  }
  char line[200];
  std::snprintf(line, sizeof line,
                "leaks: %ld untitled fills dropped in %zu slices (they ran into other land at %d lines)\n", dropped,
                slicesWithDrops.size(), height);
  out += line;
  return out;
}

std::string AddMissingFills(const Geography& geo, const PoliticalMap& pm, std::vector<RegionEvent>& events,
                            int height) {
  constexpr long kMinPixels = 150;
  long added = 0;
  for (const SliceResult& sl : pm.slices) {
    if (sl.until < -8000) continue;
    const double date = std::max(sl.from, -8000.0);
    MapRaster r(height);
    // The walls as the fills meet them: the map before the first fill.
    Surface walls;
    RenderPoliticalMap(r, geo, pm, events, date, nullptr, [&](std::size_t, int, int) {
      if (walls.Width() == 0) walls = r.surface();
    });
    if (walls.Width() == 0) walls = r.surface();
    const Surface& s = r.surface();
    const int width = s.Width(), rows = s.Height();
    // Each area between the walls ends in the colour of the last fill that
    // reached it, or black. One that the slice gives mostly to one polity
    // but shows in another colour gets a fill of that polity's colour,
    // painted after the others.
    auto wall = [&](int px, int py) { return walls.Pixel(px, py) == MapRaster::Sea(); };
    std::vector<int> area(static_cast<std::size_t>(width) * rows, -1);
    std::vector<RegionEvent> found;
    FloodFiller filler;
    int next = 0;
    for (int y = 1; y < r.maxY(); ++y)
      for (int x = 1; x < r.maxX(); ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * width + x;
        if (area[at] >= 0 || wall(x, y)) continue;
        std::vector<std::pair<int, int>> pixels;
        std::map<Rgb, long> shown;
        filler.Fill(width, rows, {1, 1, r.maxX(), r.maxY()}, x, y, wall, [&](int row, int x0, int x1) {
          for (int px = x0; px <= x1; ++px) {
            area[static_cast<std::size_t>(row) * width + px] = next;
            pixels.push_back({px, row});
            ++shown[s.Pixel(px, row)];
          }
        });
        ++next;
        if (static_cast<long>(pixels.size()) < kMinPixels) continue;
        std::map<int, long> wanted;
        for (auto [px, py] : pixels) ++wanted[WantedColour(r, pm, sl, px, py)];
        auto best = std::max_element(wanted.begin(), wanted.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
        if (best->first < 0 || 10 * best->second < 6 * static_cast<long>(pixels.size())) continue;
        // Shown mostly in the wanted colour already (border lines drawn over it aside)?
        if (10 * shown[PaletteColour(best->first)] >= 6 * static_cast<long>(pixels.size())) continue;
        // Seed at the pixel farthest from the area's edge.
        std::map<std::pair<int, int>, int> depth;
        std::vector<std::pair<int, int>> frontier;
        auto inArea = [&](int px, int py) {
          return px >= 0 && py >= 0 && px < width && py < rows &&
                 area[static_cast<std::size_t>(py) * width + px] == next - 1;
        };
        for (auto [px, py] : pixels)
          if (!inArea(px + 1, py) || !inArea(px - 1, py) || !inArea(px, py + 1) || !inArea(px, py - 1)) {
            depth[{px, py}] = 0;
            frontier.push_back({px, py});
          }
        std::pair<int, int> seed = frontier.empty() ? pixels.front() : frontier.front();
        for (std::size_t k = 0; k < frontier.size(); ++k) {
          const auto [px, py] = frontier[k];
          seed = frontier[k];
          for (auto [qx, qy] :
               {std::pair{px + 1, py}, std::pair{px - 1, py}, std::pair{px, py + 1}, std::pair{px, py - 1}})
            if (inArea(qx, qy) && !depth.count({qx, qy})) {
              depth[{qx, qy}] = depth[{px, py}] + 1;
              frontier.push_back({qx, qy});
            }
        }
        Piece bounds;
        bounds.west = bounds.south = 1e9;
        bounds.east = bounds.north = -1e9;
        for (auto [px, py] : pixels) {
          const LonLat c = r.PixelCentre(px, py);
          bounds.west = std::min(bounds.west, c.lon);
          bounds.east = std::max(bounds.east, c.lon);
          bounds.south = std::min(bounds.south, c.lat);
          bounds.north = std::max(bounds.north, c.lat);
        }
        const LonLat c = r.PixelCentre(seed.first, seed.second);
        RegionEvent e;
        e.date = date;
        e.until = sl.until;
        e.place = PlaceText({RoundCoordinate(c.lon), RoundCoordinate(c.lat)});
        e.box = PieceBox(bounds);
        e.colour = best->first;
        found.push_back(std::move(e));
      }
    added += static_cast<long>(found.size());
    events.insert(events.end(), found.begin(), found.end());
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const RegionEvent& a, const RegionEvent& b) { return a.date < b.date; });
  char line[160];
  std::snprintf(line, sizeof line, "repaints: %ld fills added for land left in another polity's colour at %d lines\n",
                added, height);
  return line;
}

std::string RepairRunStartMaps(const Geography& geo, const PoliticalMap& pm, std::vector<RegionEvent>& events,
                               const std::vector<int>& heights) {
  std::string log;
  for (int h : heights) log += DropLeakingFills(geo, pm, events, h);
  for (int h : heights) log += AddMissingFills(geo, pm, events, h);
  // A fill added for one height may run through a gap that another leaves.
  if (heights.size() > 1)
    for (int h : heights) log += DropLeakingFills(geo, pm, events, h);
  return log;
}

}  // namespace temporama::import
