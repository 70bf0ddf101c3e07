#include "map/BaseMap.h"

#include <cmath>
#include <string>
#include <vector>

#include "map/Palette.h"
#include "map/Projection.h"

namespace temporama {

namespace {

constexpr int kCoastCells = 96;
constexpr int kWaterLineEntries = 160;

// Opens one of the base-map files at DataDir + its name. A file that cannot
// be opened is treated as empty; the message is shown by the caller, once.
bool OpenMapFile(Atlas& atlas, RecordFile& file, const std::string& name) {
  file.SetPath(atlas.state.files.DataDir + name);
  return file.Open();
}

void ShowIfPresent(Form& form, const char* name, bool visible) {
  if (form.Has(name)) form.Get(name).visible = visible;
}

// The coast segments of every cell, projected onto the map. Returns an
// empty text, or a description of the first place where the file stops
// making sense; the segments before that place are kept.
std::string ReadCoasts(Atlas& atlas, std::vector<MapLine>& coasts) {
  RecordFile& file = atlas.files.CoastFile;
  State& state = atlas.state;
  const std::int64_t count = file.Count();
  std::int64_t h = 1;
  for (int cell = 1; cell <= kCoastCells; ++cell) {
    CoastRecord header;
    if (h > count) {
      return file.Path() + " ends before the header of cell " + std::to_string(cell) + " (record " + std::to_string(h) +
             ").";
    }
    file.ReadRecord(h, header);
    const double next = std::isfinite(header.B) ? std::nearbyint(static_cast<double>(header.B)) : 0.0;
    if (next <= static_cast<double>(h)) {
      return file.Path() + ": the header of cell " + std::to_string(cell) + " (record " + std::to_string(h) +
             ") does not point to a later record.";
    }
    // A header pointing past the end still has its segments up to the end.
    const std::int64_t n = next > static_cast<double>(count + 1) ? count + 1 : static_cast<std::int64_t>(next);
    for (std::int64_t r = h + 1; r <= n - 1; ++r) {
      CoastRecord record;
      file.ReadRecord(r, record);
      const CoastSegment s = DecodeCoastSegment(record);
      if (s.EndMarker()) break;
      coasts.push_back({ProjectPoint(state, s.Lat1, s.Lon1), ProjectPoint(state, s.Lat2, s.Lon2)});
    }
    if (static_cast<double>(n) < next) {  // `next` may lie far beyond any whole number
      return file.Path() + ": the header of cell " + std::to_string(cell) + " (record " + std::to_string(h) +
             ") points past the end of the file.";
    }
    h = n;
  }
  return {};
}

// The lines of the meridian pieces for the view and map size.
std::vector<MapLine> ProjectMeridianPieces(const DisplayState& d, const ViewState& view) {
  std::vector<MapLine> lines;
  for (const PlaceLine& piece : MeridianPieces())
    lines.push_back({Project(view, d.MapWidth, d.MapHeight, piece.lat1, piece.lon1),
                     Project(view, d.MapWidth, d.MapHeight, piece.lat2, piece.lon2)});
  return lines;
}

void DrawLines(Surface& surface, const std::vector<MapLine>& lines, Rgb colour) {
  for (const MapLine& line : lines) DrawLineWithEnds(surface, line.from.x, line.from.y, line.to.x, line.to.y, colour);
}

// The seed points of the seas; record 96 is never used.
std::vector<SeaSeedPlace> ReadSeaSeeds(const RecordFile& file) {
  std::vector<SeaSeedPlace> seeds;
  const std::int64_t count = file.Count();
  for (std::int64_t j = 1; j <= count; ++j) {
    if (j == kUnusedSeaPointRecord) continue;
    SeaPointRecord seed;
    file.ReadRecord(j, seed);
    seeds.push_back({seed.Lat, seed.Lon});
  }
  return seeds;
}

}  // namespace

const std::array<PlaceLine, 4>& MeridianPieces() {
  static constexpr std::array<PlaceLine, 4> kPieces = {{
      {70.04833, 179.4931, 70.04833, 180},
      {64.74078, 179.4297, 64.74078, 180},
      {70.0491, -178.6645, 70.04833, -180},
      {66.1, -179, 64.74078, -180},
  }};
  return kPieces;
}

void DrawLineWithEnds(Surface& surface, int x1, int y1, int x2, int y2, Rgb colour) {
  surface.Line(x1, y1, x2, y2, colour);
  surface.SetPixel(x1, y1, colour);
  surface.SetPixel(x2, y2, colour);
}

void DrawBaseMap(Surface& surface, const DisplayState& display, const ViewState& view,
                 const std::vector<MapLine>& coasts, const std::vector<SeaSeedPlace>& seeds) {
  const std::vector<MapLine> meridian = ProjectMeridianPieces(display, view);
  DrawLines(surface, coasts, display.SeaColour);
  DrawLines(surface, meridian, display.SeaColour);
  for (const SeaSeedPlace& seed : seeds) {
    const Projected p = Project(view, display.MapWidth, display.MapHeight, seed.lat, seed.lon);
    if (!p.offView && surface.Pixel(p.x, p.y) != display.SeaColour) FillRegion(surface, display, p.x, p.y, 9, 9);
  }
  DrawLines(surface, coasts, kBlack);
  DrawLines(surface, meridian, kBlack);
}

void DrawMapLine(Atlas& atlas, int c, int x1, int y1, int x2, int y2) {
  const Rgb colour = c == 9 ? atlas.state.display.SeaColour : StandardColour(c);
  DrawLineWithEnds(atlas.MapSurface(), x1, y1, x2, y2, colour);
}

namespace {

// The coast file's lines, projected for the current view; an empty list and
// the reason when the file cannot be opened or read.
std::string ReadCoastFile(Atlas& atlas, std::vector<MapLine>& coasts) {
  if (!OpenMapFile(atlas, atlas.files.CoastFile, atlas.state.files.CoastFileName))
    return "Cannot open " + atlas.files.CoastFile.Path() + ": the map is drawn without coasts.";
  std::string problem = ReadCoasts(atlas, coasts);
  atlas.files.CoastFile.Close();
  return problem;
}

void DrawCoastsAndMeridian(Atlas& atlas, const std::vector<MapLine>& coasts, int c) {
  for (const MapLine& line : coasts) DrawMapLine(atlas, c, line.from.x, line.from.y, line.to.x, line.to.y);
  for (const MapLine& line : ProjectMeridianPieces(atlas.state.display, atlas.state.view))
    DrawMapLine(atlas, c, line.from.x, line.from.y, line.to.x, line.to.y);
}

}  // namespace

std::string DrawCoastLines(Atlas& atlas, int c) {
  std::vector<MapLine> coasts;
  std::string problem = ReadCoastFile(atlas, coasts);
  DrawCoastsAndMeridian(atlas, coasts, c);
  return problem;
}

void BuildBaseMap(Atlas& atlas) {
  State& state = atlas.state;
  Form& form1 = atlas.Form1();
  Surface& surface = atlas.MapSurface();

  atlas.ui.SetPointer(Pointer::Hourglass);
  ShowIfPresent(form1, "Optionbutton", false);
  ShowIfPresent(form1, "Helpbutton", false);
  ShowIfPresent(form1, "CopyR", false);
  surface.Clear();

  // Problems with the files, each shown once after the build.
  std::string coastProblem, seedProblem;
  std::vector<MapLine> coasts;
  coastProblem = ReadCoastFile(atlas, coasts);
  std::vector<SeaSeedPlace> seeds;
  if (OpenMapFile(atlas, atlas.files.SeaPointFile, state.files.SeaPointFileName)) {
    seeds = ReadSeaSeeds(atlas.files.SeaPointFile);
    atlas.files.SeaPointFile.Close();
  } else {
    seedProblem = "Cannot open " + atlas.files.SeaPointFile.Path() + ": the map is drawn without seas.";
  }
  DrawBaseMap(surface, state.display, state.view, coasts, seeds);

  atlas.ui.SetPointer(Pointer::Default);
  if (!coastProblem.empty()) atlas.ui.MessageBox(coastProblem);
  if (!seedProblem.empty()) atlas.ui.MessageBox(seedProblem);

  // (175, 150) of the 480-line map lies on land in North America; the sea
  // colour there means a fill leaked through a coast, which a display that
  // changes the sea colour causes. The pixel scales with the map: fixed in
  // screen pixels it lies in the sea below 480 lines and above about 2000,
  // and the boxes came up over a right map. After a fault of the files,
  // told above, the leak is theirs: the display is not blamed.
  const float scale = state.display.ScreenScale;
  const int checkX = RoundHalfEven(175 * scale), checkY = RoundHalfEven(150 * scale);
  if (coastProblem.empty() && seedProblem.empty() && surface.Pixel(checkX, checkY) == state.display.SeaColour) {
    atlas.ui.MessageBox("Bad screen driver detected");
    atlas.ui.MessageBox(
        "This program requires the use of the correct screen drivers. Please check you are using the correct "
        "driver for your PC.");
    atlas.ui.MessageBox("The standard Windows VGA driver will normally give good results.");
  }
  ShowIfPresent(form1, "CopyR", true);
}

void DrawWaterLines(Atlas& atlas) {
  State& state = atlas.state;
  RecordFile& file = atlas.files.WaterLineFile;
  if (!OpenMapFile(atlas, file, state.files.WaterLineFileName)) {
    atlas.ui.MessageBox("Cannot open " + file.Path() + ": the map is drawn without its rivers and lakes.");
    return;
  }
  const std::int64_t count = file.Count();
  for (std::int64_t r = 1; r <= count; ++r) {
    WaterLineRecord w;
    file.ReadRecord(r, w);
    const PixelPoint p1 = ProjectPoint(state, w.Lat1, w.Lon1);
    const PixelPoint p2 = ProjectPoint(state, w.Lat2, w.Lon2);
    DrawMapLine(atlas, 9, p1.x, p1.y, p2.x, p2.y);
    // Only lines wholly inside the map are kept for redrawing after fills.
    if (p1.x > 0 && p1.y > 0 && p2.x < state.display.MapWidth && p2.y < state.display.MapHeight)
      WaterLineList(atlas, 1, p1.x, p1.y, p2.x, p2.y);
  }
  file.Close();
}

void WaterLineList(Atlas& atlas, int mode, int x1, int y1, int x2, int y2) {
  State& state = atlas.state;
  TablesState& t = state.tables;
  if (mode == 0) {
    t.WaterLineCount = 0;
  } else if (mode == 1) {
    // The list holds 160 lines; further ones are drawn but not kept.
    if (t.WaterLineCount < kWaterLineEntries) {
      ++t.WaterLineCount;
      t.WaterLines[0][static_cast<std::size_t>(t.WaterLineCount)] = x1;
      t.WaterLines[1][static_cast<std::size_t>(t.WaterLineCount)] = y1;
      t.WaterLines[2][static_cast<std::size_t>(t.WaterLineCount)] = x2;
      t.WaterLines[3][static_cast<std::size_t>(t.WaterLineCount)] = y2;
    }
  } else if (mode == 2 && state.player.CurrentDate > -8000) {
    for (int i = 1; i <= t.WaterLineCount; ++i) {
      const auto k = static_cast<std::size_t>(i);
      DrawMapLine(atlas, 9, t.WaterLines[0][k], t.WaterLines[1][k], t.WaterLines[2][k], t.WaterLines[3][k]);
    }
  }
  // Two pixels of the base map that fills are known to spoil, repaired in
  // surface coordinates whatever the map's size.
  Surface& surface = atlas.MapSurface();
  const Rgb sea = state.display.SeaColour;
  if (surface.Pixel(347, 99) == sea) surface.SetPixel(347, 99, surface.Pixel(347, 100));
  if (surface.Pixel(351, 50) == sea) surface.SetPixel(351, 50, kBlack);
}

}  // namespace temporama
