/*
 * Rebuilds the political map at a date the way the program draws it: the base map, then the live
 * borders in sea colour as walls, then the flood fills, then the borders in black. It measures how
 * closely each slice's land pixels match the polity the slice records there, and checks that the
 * white ice fills cover their outline polygons. It also repairs the event list. DropLeakingFills
 * removes untitled fills that spread into other polities' land, and AddMissingFills appends
 * repaint fills for areas left in the wrong colour. RepairRunStartMaps runs these in the order
 * drop, add, drop over the given heights.
 */
#include "import/Fidelity.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>

#include "import/FillRuns.h"
#include "import/GridWalk.h"
#include "import/TsvOut.h"
#include "kit/Dates.h"
#include "map/BaseMap.h"
#include "map/BorderTables.h"
#include "map/Palette.h"

namespace temporama::import {

// The coordinates are narrowed to int16 for SnapCoastSegment, which may move them. The ends it
// leaves are written back, and the result is true only when it returns non-zero.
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
  // The place text reads as latitude, then a space, then longitude. std::stod takes the leading
  // number and stops at the hemisphere letter. For example, "12.5S 40W" gives lat -12.5 and lon
  // -40. The text must contain a space.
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
    // A track's coast flag survives only if snapping confirms it on the projected map.
    if (g.coast) g.coast = SnapSegment(r.MapSurface(), g.x1, g.y1, g.x2, g.y2);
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
  Surface& s = r.MapSurface();
  const std::vector<LiveBorder> live = LiveBorders(r, pm, date);
  auto drawBorders = [&](Rgb c, bool restoreEnds) {
    for (const LiveBorder& g : live) {
      DrawLineWithEnds(s, g.x1, g.y1, g.x2, g.y2, c);
      if (restoreEnds && g.coast) s.SetPixel(g.x2, g.y2, MapRaster::Sea());
    }
  };
  // Drawing the borders in sea colour first makes them walls, because BorderFill stops at
  // sea-coloured pixels.
  drawBorders(MapRaster::Sea(), false);
  const int w = static_cast<int>(std::lrint(r.MapWidth())), h = static_cast<int>(std::lrint(r.MapHeight()));
  auto fill = [&](std::size_t k) {
    int x, y;
    r.Project(EventPlace(events[k]), x, y);
    // A sea-coloured frame around the map keeps each fill from running off its edge. The frame is
    // turned back to black once the fill is done.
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
      // Because pass 1 takes only untitled fills, a titled fill with colour 0 is never painted.
      if (pass == 0 && e.colour == 0) continue;
      fill(k);
    }
  // After the black borders, each coast end is set back to sea so that the border stops at the
  // coast.
  drawBorders(kBlack, true);
  // The lines surface gets the borders and coastlines in white, which lets MeasureSlice leave out
  // the pixels under them.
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
  const int i = pm.land.Column(c.lon), j = pm.land.Row(c.lat);
  if (!pm.land.Inside(i, j)) return -1;
  return sl.base[static_cast<std::size_t>(j) * pm.land.width + i];
}
}  // namespace

// Skips the outer ring of map pixels and any pixel whose centre is off land in geo.land or gets -1
// from the slice. Unclaimed land is wanted in black.
void ForEachLandPixel(const MapRaster& r, const Geography& geo, const PoliticalMap& pm, const SliceResult& sl,
                      const std::function<void(int x, int y, int polity, Rgb want)>& visit) {
  for (int y = 1; y < r.MaxY(); ++y)
    for (int x = 1; x < r.MaxX(); ++x) {
      const LonLat c = r.PixelCentre(x, y);
      const int fi = geo.land.Column(c.lon), fj = geo.land.Row(c.lat);
      if (!geo.land.Inside(fi, fj) || geo.land.At(fi, fj) < 0) continue;
      const int polity = SlicePolity(r, pm, sl, x, y);
      if (polity < 0) continue;  // a river cell
      visit(x, y, polity, polity == 0 ? kBlack : PaletteColour(PolityColour(pm, polity)));
    }
}

namespace {

// Compares every land pixel of the map with the polity the slice puts there.
FidelityRow MeasureSlice(const MapRaster& r, const Surface& lines, const Geography& geo, const PoliticalMap& pm,
                         const SliceResult& sl) {
  long land = 0, match = 0, offLines = 0, matchOffLines = 0;
  FidelityRow row;
  row.year = sl.file.year;
  std::map<int, long> missed;
  ForEachLandPixel(r, geo, pm, sl, [&](int x, int y, int polity, Rgb want) {
    const Rgb got = r.MapSurface().Pixel(x, y);
    ++land;
    match += got == want;
    if (got != want) {
      ++missed[polity];
      row.missedPixels.push_back({x, y});
    }
    if (lines.Pixel(x, y) != kWhite) {
      ++offLines;
      matchOffLines += got == want;
    }
  });
  // Negated counts make the sort run from most missed to least, with ties going to the smaller id.
  // For example, missed {4: 10, 7: 25} lists polity 7 with 25 first, then polity 4 with 10, at
  // most three entries in all.
  std::vector<std::pair<long, int>> order;
  for (auto [id, n] : missed) order.push_back({-n, id});
  std::sort(order.begin(), order.end());
  for (std::size_t k = 0; k < order.size() && k < 3; ++k)
    row.worst += (k ? ", " : "") + (order[k].second ? pm.registry.Name(order[k].second) : std::string("unclaimed")) +
                 " " + std::to_string(-order[k].first);
  row.share = land ? static_cast<double>(match) / land : 0;
  row.shareOffLines = offLines ? static_cast<double>(matchOffLines) / offLines : 0;
  return row;
}

// The map picture is written only for years in pictureYears. The missed picture is always written
// and paints white over the surface, so r is changed afterwards.
void WriteSlicePictures(MapRaster& r, const FidelityRow& row, const std::string& pictures,
                        const std::vector<int>& pictureYears, int height) {
  const std::string suffix = std::to_string(row.year) + "-" + std::to_string(height) + ".ppm";
  if (std::find(pictureYears.begin(), pictureYears.end(), row.year) != pictureYears.end())
    r.WritePpm(pictures + "/map" + suffix);
  // The same map with every land pixel in the wrong colour in white.
  for (auto [x, y] : row.missedPixels) r.MapSurface().SetPixel(x, y, kWhite);
  r.WritePpm(pictures + "/missed" + suffix);
}

}  // namespace

std::vector<FidelityRow> MeasureFidelity(const Geography& geo, const PoliticalMap& pm,
                                         const std::vector<RegionEvent>& events, int height,
                                         const std::string& pictures, const std::vector<int>& pictureYears) {
  // A run started at a slice's date shows the map of the full script then:
  // its first tick plays every fill up to the date in turn, as the full
  // script does.
  const SlicesShown shown = SlicesAfterIce(pm);
  const std::vector<double>& dates = shown.dates;
  const std::vector<const SliceResult*>& slices = shown.slices;
  std::vector<FidelityRow> rows;
  PixelsChangedByFills(geo, pm, events, -1e7, height, dates,
                       [&](std::size_t d, const MapRaster&, const std::vector<Rgb>& pixels) {
                         const SliceResult& sl = *slices[d];
                         MapRaster r(height);
                         Surface lines;
                         RenderPoliticalMap(r, geo, pm, events, dates[d], &lines);
                         const int width = r.MapSurface().Width();
                         for (int y = 0; y < r.MapSurface().Height(); ++y)
                           for (int x = 0; x < width; ++x)
                             r.MapSurface().SetPixel(x, y, pixels[static_cast<std::size_t>(y) * width + x]);
                         rows.push_back(MeasureSlice(r, lines, geo, pm, sl));
                         if (!pictures.empty()) WriteSlicePictures(r, rows.back(), pictures, pictureYears, height);
                       });
  return rows;
}

void PaintIceStage(MapRaster& r, const Geography& geo, const PoliticalMap& pm, const std::vector<RegionEvent>& fills,
                   double date, const std::function<void(std::size_t fill, std::size_t painted)>& painted) {
  r.BuildBaseMap(geo.coast, geo.seeds, geo.waterLines);
  Surface& s = r.MapSurface();
  const int w = static_cast<int>(std::lrint(r.MapWidth())), h = static_cast<int>(std::lrint(r.MapHeight()));
  // Painting is clipped to the top third of the map height.
  s.SetClip(0, 0, w, static_cast<int>(std::lrint(r.MapHeight() / 3)));
  for (const TrackSegment& t : pm.tracks) {
    if (t.from > date + 0.001 || t.until < date) continue;
    int x1, y1, x2, y2;
    r.Project(t.a, x1, y1);
    r.Project(t.b, x2, y2);
    // Live tracks are drawn in white. The fills below use white as both their colour and their
    // wall, so these tracks bound them.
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
    // The callback gets each fill's index in fills and the number of pixels it painted.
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
    const Surface& s = r.MapSurface();
    // The stage's outlines as polygons, from the outline segments live at the date.
    std::vector<Polygon> sheets;
    Ring ring;
    // Consecutive outline segments starting at the date are chained into rings. A ring closes when
    // a segment ends at its first point, and any unclosed remainder is dropped.
    for (const TrackSegment& t : ice.outlines) {
      if (t.from != date) continue;
      ring.push_back(t.a);
      if (t.b == ring.front()) {
        sheets.push_back({ring});
        ring.clear();
      }
    }
    long inside = 0, white = 0, leaked = 0;
    for (int y = 0; y <= r.MaxY(); ++y)
      for (int x = 0; x <= r.MaxX(); ++x) {
        const LonLat c = r.PixelCentre(x, y);
        bool in = false;
        for (const Polygon& p : sheets) in = in || PointInPolygon(c, p);
        const bool isWhite = s.Pixel(x, y) == kWhite;
        inside += in;
        white += in && isWhite;
        leaked += !in && isWhite;
      }
    // For example, 200 pixels inside the sheets with 150 of them white gives 75.0%. leaked counts
    // white pixels whose centre lies in no sheet.
    Appendf(out, "ice %s at %d lines: %.1f%% of the sheets white, %ld white pixels outside them\n",
            kit::FormatDate(static_cast<float>(date)).c_str(), height, inside ? 100.0 * white / inside : 0.0, leaked);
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
    // Slices ending before -8000 are skipped, and later slices are checked at their start clamped
    // to -8000.
    const double date = std::max(sl.from, -8000.0);
    for (int round = 0; round < 40; ++round) {
      MapRaster r(height);
      FloodFiller probe;
      std::size_t worst = events.size();
      double worstRatio = 0;
      // The callback runs just before each fill. The probe therefore floods the surface as it
      // stands, with walls and earlier fills in place, to see which pixels this fill would cover.
      RenderPoliticalMap(r, geo, pm, events, date, nullptr, [&](std::size_t k, int x, int y) {
        const RegionEvent& e = events[k];
        if (!e.title.empty()) return;  // the polity's own record stays
        const Surface& s = r.MapSurface();
        long own = 0, foreign = 0;
        probe.FillBuffer(s.ShownPixels().data(), s.Width(), s.Height(), {0, 0, s.Width(), s.Height()}, x, y,
                         MapRaster::Sea(), [&](int row, int x0, int x1) {
                           for (int px = x0; px <= x1; ++px) {
                             const int want = WantedColour(r, pm, sl, px, row);
                             if (want >= 0) (want == e.colour ? own : foreign) += 1;
                           }
                         });
        const double ratio = static_cast<double>(foreign) / std::max(own, 1L);
        // A fill is a candidate when its foreign pixels exceed both 400 and its own pixels. For
        // example, own 300 and foreign 900 gives ratio 3, while own 1000 and foreign 900 is kept.
        // Only the worst candidate of a round is dropped.
        if (foreign > std::max(400L, own) && ratio > worstRatio) {
          worstRatio = ratio;
          worst = k;
        }
      });
      if (worst == events.size()) break;
      // Erasing shifts the later indices, so the next round renders again from the updated list.
      // There are at most 40 drops per slice.
      events.erase(events.begin() + static_cast<std::ptrdiff_t>(worst));
      ++dropped;
      // Slices are counted by file year, so slices sharing a year count once.
      slicesWithDrops.insert(sl.file.year);
    }
  }
  Appendf(out, "leaks: %ld untitled fills dropped in %zu slices (they ran into other land at %d lines)\n", dropped,
          slicesWithDrops.size(), height);
  return out;
}

namespace {

// The map at a date drawn up to its first fill: the walls the fills meet.
Surface WallsAt(MapRaster& r, const Geography& geo, const PoliticalMap& pm, const std::vector<RegionEvent>& events,
                double date) {
  Surface walls;
  RenderPoliticalMap(r, geo, pm, events, date, nullptr, [&](std::size_t, int, int) {
    // The surface is copied at the first fill, after the sea-coloured borders and before any fill.
    // If no fill runs, the finished map is used.
    if (walls.Width() == 0) walls = r.MapSurface();
  });
  if (walls.Width() == 0) walls = r.MapSurface();
  return walls;
}

// One area between the walls: its pixels and the colours they show.
struct WallArea {
  int id = 0;
  std::vector<GridCell> pixels;
  std::map<Rgb, long> shown;
};

// The colour an area should be repainted in: the polity the slice gives at
// least 6 in 10 of its pixels to, when it shows in that colour on fewer;
// -1 for none.
int MissingColour(const WallArea& area, const MapRaster& r, const PoliticalMap& pm, const SliceResult& sl) {
  std::map<int, long> wanted;
  for (const GridCell& p : area.pixels) ++wanted[WantedColour(r, pm, sl, p.x, p.y)];
  const auto best =
      std::max_element(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  const long n = static_cast<long>(area.pixels.size());
  // wanted includes -1 for pixels off the slice's land. An area qualifies when one colour is
  // wanted on at least 6 in 10 of its pixels. For example, 100 pixels with 70 wanting colour 4
  // qualify, and the area gets 4 back unless 60 or more already show it.
  if (best->first < 0 || 10 * best->second < 6 * n) return -1;
  // Shown mostly in the wanted colour already (border lines drawn over it aside)?
  const auto shown = area.shown.find(PaletteColour(best->first));
  if (shown != area.shown.end() && 10 * shown->second >= 6 * n) return -1;
  return best->first;
}

// The pixel of an area farthest from its edge: the last one a breadth-first
// walk from the edge reaches.
GridCell DeepestPixel(const WallArea& area, const std::vector<int>& areaOf, int width, int rows) {
  auto inArea = [&](GridCell p) {
    return p.x >= 0 && p.y >= 0 && p.x < width && p.y < rows &&
           areaOf[static_cast<std::size_t>(p.y) * width + p.x] == area.id;
  };
  std::set<std::pair<int, int>> reached;
  std::deque<GridCell> queue;
  for (const GridCell& p : area.pixels)
    if (!inArea({p.x + 1, p.y}) || !inArea({p.x - 1, p.y}) || !inArea({p.x, p.y + 1}) || !inArea({p.x, p.y - 1})) {
      reached.insert({p.x, p.y});
      queue.push_back(p);
    }
  // The area's first pixel is used when no pixel lies on its edge, so area.pixels must not be
  // empty.
  GridCell deepest = queue.empty() ? area.pixels.front() : queue.back();
  WalkBreadthFirst(queue, width, rows, [&](GridCell, GridCell n) {
    // A neighbour is accepted only the first time it is reached inside the area. Each accepted one
    // becomes the new deepest.
    if (!inArea(n) || !reached.insert({n.x, n.y}).second) return false;
    deepest = n;
    return true;
  });
  return deepest;
}

// A fill of `colour` for the area, seeded at its deepest pixel, boxed to it.
RegionEvent RepaintFill(const WallArea& area, int colour, const MapRaster& r, const std::vector<int>& areaOf,
                        double date, double until) {
  const Surface& s = r.MapSurface();
  const GridCell seed = DeepestPixel(area, areaOf, s.Width(), s.Height());
  Piece bounds;
  // The bounds start inverted so that the first pixel centre sets all four of them.
  bounds.west = bounds.south = 1e9;
  bounds.east = bounds.north = -1e9;
  for (const GridCell& p : area.pixels) {
    const LonLat c = r.PixelCentre(p.x, p.y);
    bounds.west = std::min(bounds.west, c.lon);
    bounds.east = std::max(bounds.east, c.lon);
    bounds.south = std::min(bounds.south, c.lat);
    bounds.north = std::max(bounds.north, c.lat);
  }
  const LonLat c = r.PixelCentre(seed.x, seed.y);
  RegionEvent e;
  e.date = date;
  e.until = until;
  e.place = PlaceText({RoundCoordinate(c.lon), RoundCoordinate(c.lat)});
  e.box = PieceBox(bounds);
  e.colour = colour;
  return e;
}

// The repaints of one slice at a height: each area between the walls ends
// in the colour of the last fill that reached it, or black. One that the
// slice gives mostly to one polity but shows in another colour gets a fill
// of that polity's colour, painted after the others.
std::vector<RegionEvent> MissingFills(const Geography& geo, const PoliticalMap& pm,
                                      const std::vector<RegionEvent>& events, const SliceResult& sl, int height) {
  // Areas smaller than this are never repainted.
  constexpr long kMinPixels = 150;
  const double date = std::max(sl.from, -8000.0);
  MapRaster r(height);
  const Surface walls = WallsAt(r, geo, pm, events, date);
  const Surface& s = r.MapSurface();
  const int width = s.Width(), rows = s.Height();
  // Walls come from the snapshot taken before the first fill. The shown colours come from s, which
  // holds the finished render.
  auto wall = [&](int px, int py) { return walls.Pixel(px, py) == MapRaster::Sea(); };
  std::vector<int> areaOf(static_cast<std::size_t>(width) * rows, -1);
  std::vector<RegionEvent> found;
  FloodFiller filler;
  WallArea area;
  for (int y = 1; y < r.MaxY(); ++y)
    for (int x = 1; x < r.MaxX(); ++x) {
      if (areaOf[static_cast<std::size_t>(y) * width + x] >= 0 || wall(x, y)) continue;
      area.pixels.clear();
      area.shown.clear();
      filler.Fill(width, rows, {1, 1, r.MaxX(), r.MaxY()}, x, y, wall, [&](int row, int x0, int x1) {
        for (int px = x0; px <= x1; ++px) {
          areaOf[static_cast<std::size_t>(row) * width + px] = area.id;
          area.pixels.push_back({px, row});
          ++area.shown[s.Pixel(px, row)];
        }
      });
      if (static_cast<long>(area.pixels.size()) >= kMinPixels) {
        const int colour = MissingColour(area, r, pm, sl);
        if (colour >= 0) found.push_back(RepaintFill(area, colour, r, areaOf, date, sl.until));
      }
      // The id advances for every area, small ones included, so each area's pixels in areaOf carry
      // a label no other area has.
      ++area.id;
    }
  return found;
}

}  // namespace

std::string AddMissingFills(const Geography& geo, const PoliticalMap& pm, std::vector<RegionEvent>& events,
                            int height) {
  long added = 0;
  for (const SliceResult& sl : pm.slices) {
    if (sl.until < -8000) continue;
    const std::vector<RegionEvent> found = MissingFills(geo, pm, events, sl, height);
    added += static_cast<long>(found.size());
    // Later slices are checked with the repaints of earlier slices already in the list.
    events.insert(events.end(), found.begin(), found.end());
  }
  // The sort is stable, so appended repaints stay after the existing fills of the same date and
  // are painted after them.
  std::stable_sort(events.begin(), events.end(),
                   [](const RegionEvent& a, const RegionEvent& b) { return a.date < b.date; });
  std::string log;
  Appendf(log, "repaints: %ld fills added for land left in another polity's colour at %d lines\n", added, height);
  return log;
}

std::string RepairRunStartMaps(const Geography& geo, const PoliticalMap& pm, std::vector<RegionEvent>& events,
                               const std::vector<int>& heights) {
  std::string log;
  // Leaking fills are dropped first, so the repaints are found on maps that no longer contain
  // them.
  for (int h : heights) log += DropLeakingFills(geo, pm, events, h);
  for (int h : heights) log += AddMissingFills(geo, pm, events, h);
  // A fill added for one height may run through a gap that another leaves.
  if (heights.size() > 1)
    for (int h : heights) log += DropLeakingFills(geo, pm, events, h);
  return log;
}

}  // namespace temporama::import
