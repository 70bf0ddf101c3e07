#pragma once
#include <string>
#include <vector>

#include "atlas/State.h"
#include "import/GeoJson.h"
#include "platform/Surface.h"

namespace temporama::import {

// A named polyline of the geography tables (coasts, water lines, borders).
struct GeoLine {
  std::string name;
  std::vector<LonLat> points;
};

// A named point inside a sea or lake.
struct SeaSeed {
  std::string name;
  LonLat place;
};

// The atlas's map at one screen height, drawn by the program's own map code
// (its map size, projection, lines and sea fills) so that the importer
// checks its output against what the program shows: coasts in the sea
// colour, seas flood-filled from their seeds, coasts in black, then water
// lines in the sea colour.
class MapRaster {
 public:
  explicit MapRaster(int screenHeight);

  // Projects for another screen height, leaving the surface as it is (its
  // size and pixels): for callers that work at many heights without drawing
  // a map for each.
  void Reproject(int screenHeight);

  int ScreenHeight() const { return screenHeight_; }
  double MapWidth() const { return display_.MapWidth; }
  double MapHeight() const { return display_.MapHeight; }
  float Scale() const { return display_.ScreenScale; }
  // The program's display and view for this map (the whole world).
  const DisplayState& Display() const { return display_; }
  const ViewState& View() const { return view_; }
  Surface& MapSurface() { return surface_; }
  const Surface& MapSurface() const { return surface_; }

  // Pixel of a point (east-positive longitude), as the program projects it
  // from the single-precision values of its files.
  void Project(LonLat p, int& x, int& y) const;
  // Geographic position of a pixel's centre.
  LonLat PixelCentre(int x, int y) const;
  bool OnMap(int x, int y) const { return x >= 0 && y >= 0 && x <= maxX_ && y <= maxY_; }
  int MaxX() const { return maxX_; }
  int MaxY() const { return maxY_; }

  void DrawLine(LonLat a, LonLat b, Rgb colour);
  void DrawLines(const std::vector<GeoLine>& lines, Rgb colour);
  // The four short pieces the program draws at the 180 degree meridian.
  void DrawMeridianPieces(Rgb colour);
  static const std::vector<GeoLine>& MeridianPieces();
  // The sea fill of one seed: false when the seed is off the map or already sea.
  // Seeds and line ends are taken in single precision, as the files hold them.
  bool FillSea(LonLat seed);

  // The whole base map: both coast passes, seas, water lines.
  void BuildBaseMap(const std::vector<GeoLine>& coast, const std::vector<SeaSeed>& seeds,
                    const std::vector<GeoLine>& waterLines);

  static Rgb Sea();
  // The map area as a binary PPM picture, for looking at.
  void WritePpm(const std::string& path) const;

 private:
  int screenHeight_ = 0;
  DisplayState display_;
  ViewState view_;
  int maxX_ = 0, maxY_ = 0;
  Surface surface_;
};

}  // namespace temporama::import
