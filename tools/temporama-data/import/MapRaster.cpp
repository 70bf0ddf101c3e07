/*
 * Draws the atlas map with the program's own map code and projection, so importer output can be
 * checked against what the program shows. The constructor calls Reproject, which fills the display
 * state from MapSizeFor, then sizes the surface to that height's surface width. Points go through
 * Project, which turns east-positive doubles into the files' single-precision west-positive form.
 * BuildBaseMap clears the surface, projects each coast segment and seed, hands them to
 * DrawBaseMap, then draws water lines in the sea colour; WritePpm dumps the map area.
 */
#include "import/MapRaster.h"

#include <cmath>
#include <fstream>

#include "map/BaseMap.h"
#include "map/Palette.h"
#include "map/Projection.h"

namespace temporama::import {

Rgb MapRaster::Sea() { return StandardColour(9); }

namespace {
// A place as the program's files hold it: single precision, west-positive.
double FileLat(LonLat p) { return static_cast<float>(p.lat); }
// Negates before narrowing: 30.0 E becomes -30.0 in the west-positive form the projection takes.
double FileLonWest(LonLat p) { return static_cast<float>(-p.lon); }
}  // namespace

MapRaster::MapRaster(int screenHeight) {
  // Reproject must come first: it sets the display sizes and view that later projection and
  // drawing use.
  Reproject(screenHeight);
  surface_.Resize(MapSizeFor(screenHeight).surfaceWidth, screenHeight);
}

void MapRaster::Reproject(int screenHeight) {
  screenHeight_ = screenHeight;
  const MapSize size = MapSizeFor(screenHeight);
  display_.ScreenScale = size.scale;
  display_.MapWidth = size.width;
  display_.MapHeight = size.height;
  display_.SeaColour = Sea();
  SetUpView(view_);
  // Floors the map size, so a width of 1439.6 gives maxX_ 1439 and 1440 usable columns.
  maxX_ = static_cast<int>(std::floor(size.width));
  maxY_ = static_cast<int>(std::floor(size.height));
}

void MapRaster::Project(LonLat p, int& x, int& y) const {
  const Projected q = temporama::Project(view_, display_.MapWidth, display_.MapHeight, FileLat(p), FileLonWest(p));
  x = q.x;
  y = q.y;
}

LonLat MapRaster::PixelCentre(int x, int y) const {
  // Inverts the linear map: pixel x on a map W wide spans 360/W degrees from 180 W; rows run 140
  // degrees down from 80 N.
  return {(x + 0.5) * 360.0 / display_.MapWidth - 180.0, 80.0 - (y + 0.5) * 140.0 / display_.MapHeight};
}

void MapRaster::DrawLine(LonLat a, LonLat b, Rgb colour) {
  int x1, y1, x2, y2;
  Project(a, x1, y1);
  Project(b, x2, y2);
  DrawLineWithEnds(surface_, x1, y1, x2, y2, colour);
}

void MapRaster::DrawLines(const std::vector<GeoLine>& lines, Rgb colour) {
  for (const GeoLine& l : lines)
    for (std::size_t k = 0; k + 1 < l.points.size(); ++k) DrawLine(l.points[k], l.points[k + 1], colour);
}

const std::vector<GeoLine>& MapRaster::MeridianPieces() {
  // Built once on first call; longitudes are negated back to east-positive for DrawLines.
  static const std::vector<GeoLine> pieces = [] {
    std::vector<GeoLine> lines;
    for (const PlaceLine& q : temporama::MeridianPieces())
      lines.push_back({"meridian", {{-q.lon1, q.lat1}, {-q.lon2, q.lat2}}});
    return lines;
  }();
  return pieces;
}

void MapRaster::DrawMeridianPieces(Rgb colour) { DrawLines(MeridianPieces(), colour); }

bool MapRaster::FillSea(LonLat seed) {
  const Projected p =
      temporama::Project(view_, display_.MapWidth, display_.MapHeight, FileLat(seed), FileLonWest(seed));
  // A seed already on sea returns false without a fill, so seeds sharing one sea fill it once.
  if (p.offView || surface_.Pixel(p.x, p.y) == Sea()) return false;
  FillRegion(surface_, display_, p.x, p.y, 9, 9);
  return true;
}

void MapRaster::BuildBaseMap(const std::vector<GeoLine>& coast, const std::vector<SeaSeed>& seeds,
                             const std::vector<GeoLine>& waterLines) {
  surface_.Clear();
  std::vector<MapLine> coastLines;
  for (const GeoLine& l : coast)
    for (std::size_t k = 0; k + 1 < l.points.size(); ++k) {
      int x1, y1, x2, y2;
      Project(l.points[k], x1, y1);
      Project(l.points[k + 1], x2, y2);
      coastLines.push_back({{x1, y1}, {x2, y2}});
    }
  // The compiler keeps record 96 apart: every seed here is used.
  std::vector<SeaSeedPlace> places;
  for (const SeaSeed& s : seeds) places.push_back({FileLat(s.place), FileLonWest(s.place)});
  temporama::DrawBaseMap(surface_, display_, view_, coastLines, places);
  DrawLines(waterLines, Sea());
}

}  // namespace temporama::import

namespace temporama::import {

void MapRaster::WritePpm(const std::string& path) const {
  std::ofstream out(path, std::ios::binary);
  // The header's size, maxX_+1 by maxY_+1, matches the inclusive loops below.
  out << "P6\n" << maxX_ + 1 << ' ' << maxY_ + 1 << "\n255\n";
  for (int y = 0; y <= maxY_; ++y)
    for (int x = 0; x <= maxX_; ++x) {
      const Rgb c = surface_.Pixel(x, y);
      const char px[3] = {static_cast<char>(Red(c)), static_cast<char>(Green(c)), static_cast<char>(Blue(c))};
      out.write(px, 3);
    }
}

}  // namespace temporama::import
