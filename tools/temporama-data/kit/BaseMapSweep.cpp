#include "kit/BaseMapSweep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>

#include "kit/HeadlessPlay.h"
#include "map/BaseMap.h"
#include "map/Palette.h"
#include "map/Projection.h"
#include "shell/MainMenu.h"

namespace temporama::kit {
namespace {

// The finest map the program draws: every water body the coast file
// resolves has its shape here.
constexpr int kReferenceHeight = 4320;

// Places far from any water the map draws, on every continent: the sea
// there is a flood at any height, the reference's too.
struct InlandPlace {
  const char* name;
  double lat, lon;  // longitude west-positive, as the data files write it
};
constexpr InlandPlace kInlandPlaces[] = {
    {"Kansas", 38.5, 98.5},   {"Mexico", 24, 103},    {"Alaska", 65, 150},        {"Ontario", 49.5, 83},
    {"Greenland", 75, 40},    {"Brazil", -10, 50},    {"Argentina", -34, 64},     {"the Sahara", 23, -10},
    {"Chad", 14, -22},        {"the Congo", -2, -23}, {"the Kalahari", -24, -22}, {"Poland", 52, -19},
    {"Russia", 52, -40},      {"Arabia", 24, -45},    {"Iran", 33, -55},          {"Kazakhstan", 50, -70},
    {"the Deccan", 18, -77},  {"Siberia", 62, -100},  {"Mongolia", 46, -103},     {"China", 34, -105},
    {"Australia", -25, -133},
};

// The base map as sea or land, with the map's size.
struct SeaMask {
  int width = 0, height = 0;
  double mapWidth = 0, mapHeight = 0;
  std::vector<char> sea;
  // The coast lines alone (only for the reference): the shores of every
  // water body, also of lakes and fjords that no seed fills, which the map
  // shows as land.
  std::vector<char> shore;
  std::vector<std::string> messages;
  std::vector<const InlandPlace*> inlandSea;  // inland places shown as sea
  bool started = false;
};

SeaMask BuildSeaMask(const std::string& dir, int screenHeight, bool withShore = false) {
  SeaMask m;
  HeadlessAtlas headless(dir, screenHeight);
  m.messages = headless.StartMessages();
  m.started = headless.Started();
  if (!m.started) return m;
  Atlas& atlas = headless.GetAtlas();
  BuildMapForPeriod(atlas);
  for (const std::string& text : headless.GetUi().messages) m.messages.push_back(text);
  const DisplayState& d = atlas.state.display;
  m.mapWidth = d.MapWidth;
  m.mapHeight = d.MapHeight;
  m.width = static_cast<int>(d.MapWidth) + 1;
  m.height = static_cast<int>(d.MapHeight) + 1;
  Surface& s = atlas.MapSurface();
  auto mask = [&](Rgb colour) {
    std::vector<char> v(static_cast<std::size_t>(m.width) * static_cast<std::size_t>(m.height));
    for (int y = 0; y < m.height; ++y)
      for (int x = 0; x < m.width; ++x)
        v[static_cast<std::size_t>(y) * static_cast<std::size_t>(m.width) + static_cast<std::size_t>(x)] =
            s.Pixel(x, y) == colour;
    return v;
  };
  m.sea = mask(d.SeaColour);
  for (const InlandPlace& place : kInlandPlaces) {
    const PixelPoint p = ProjectPoint(atlas.state, place.lat, place.lon);
    if (s.Pixel(p.x, p.y) == d.SeaColour) m.inlandSea.push_back(&place);
  }
  if (withShore) {
    s.Clear();
    DrawCoastLines(atlas, 15);
    m.shore = mask(StandardColour(15));
  }
  return m;
}

// Chessboard distance of every pixel to the nearest sea or shore pixel or
// the edge of the map, which cuts the land as a coast does (Svalbard at the
// top).
std::vector<int> DistanceToSea(const SeaMask& m) {
  const int w = m.width, h = m.height;
  std::vector<int> d(m.sea.size());
  auto at = [&](int x, int y) -> int& {
    return d[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
      at(x, y) = m.sea[i] || m.shore[i] ? 0 : std::min({x + 1, y + 1, w - x, h - y});
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (auto [dx, dy] : {std::pair{-1, 0}, {-1, -1}, {0, -1}, {1, -1}})
        if (x + dx >= 0 && x + dx < w && y + dy >= 0) at(x, y) = std::min(at(x, y), at(x + dx, y + dy) + 1);
  for (int y = h - 1; y >= 0; --y)
    for (int x = w - 1; x >= 0; --x)
      for (auto [dx, dy] : {std::pair{1, 0}, {1, 1}, {0, 1}, {-1, 1}})
        if (x + dx >= 0 && x + dx < w && y + dy < h) at(x, y) = std::min(at(x, y), at(x + dx, y + dy) + 1);
  return d;
}

double SeaShare(const SeaMask& m) {
  return static_cast<double>(std::count(m.sea.begin(), m.sea.end(), 1)) / static_cast<double>(m.sea.size());
}

}  // namespace

std::vector<int> AllScreenHeights() {
  std::vector<int> heights;
  for (int h = 240; h <= 4320; ++h) heights.push_back(h);
  return heights;
}

std::vector<int> SampleScreenHeights() {
  std::vector<int> heights = {956, 1000, 1029, 1117, 1234, 1728, 2008, 2042};
  for (int h = 240; h <= 4320; h += 16) heights.push_back(h);
  std::sort(heights.begin(), heights.end());
  return heights;
}

namespace {

// The problems of the base map at one height, against the reference map,
// its pixels' distances to the sea and its sea share.
std::vector<Problem> CheckBaseMapHeight(const std::string& dir, int height, const SeaMask& reference,
                                        const std::vector<int>& distance, double referenceShare) {
  const SeaMask m = BuildSeaMask(dir, height);
  std::vector<Problem> here;
  const std::string at = " (screen height " + std::to_string(height) + ")";
  for (const std::string& text : m.messages) here.push_back({"history6.dat", 0, "\"" + text + "\" shown" + at});
  for (const InlandPlace* place : m.inlandSea) {
    char text[160];
    std::snprintf(text, sizeof text, "%s (%.1f, %.1f), far inland, is sea", place->name, place->lat, place->lon);
    here.push_back({"history6.dat", 0, text + at});
  }
  // A pixel's centre on the reference map; land there counts as inland
  // when it lies farther from the sea and from every shore than the two
  // maps' pixels may shift the coast.
  const int margin = 2 + static_cast<int>(std::ceil(2.0 * kReferenceHeight / height));
  std::size_t inland = 0;
  double lat = 0, lon = 0;
  for (int y = 0; y < m.height && m.started; ++y)
    for (int x = 0; x < m.width; ++x) {
      if (!m.sea[static_cast<std::size_t>(y) * static_cast<std::size_t>(m.width) + static_cast<std::size_t>(x)])
        continue;
      const double fx = (x + 0.5) / m.mapWidth, fy = (y + 0.5) / m.mapHeight;
      const int rx = static_cast<int>(fx * reference.mapWidth), ry = static_cast<int>(fy * reference.mapHeight);
      if (rx < 0 || ry < 0 || rx >= reference.width || ry >= reference.height) continue;
      if (distance[static_cast<std::size_t>(ry) * static_cast<std::size_t>(reference.width) +
                   static_cast<std::size_t>(rx)] < margin)
        continue;
      if (inland++ == 0) {
        lon = 180 - fx * 360;  // west-positive, as the data files write it
        lat = 80 - fy * 140;
      }
    }
  if (inland > 0) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "%zu inland pixels of the base map are sea, the first at %.1f, %.1f (lat, lon west)", inland, lat,
                  lon);
    here.push_back({"history6.dat", 0, text + at});
  }
  const double share = m.started ? SeaShare(m) : 0;
  // Coasts are black and take a larger share of a small map.
  const double tolerance = 0.03 * std::max(1.0, 480.0 / height);
  if (m.started && std::fabs(share - referenceShare) > tolerance) {
    char text[160];
    std::snprintf(text, sizeof text, "the sea covers %.1f%% of the base map, against %.1f%% at %d lines", 100 * share,
                  100 * referenceShare, kReferenceHeight);
    here.push_back({"history6.dat", 0, text + at});
  }
  return here;
}

}  // namespace

std::vector<Problem> SweepBaseMap(const std::string& dir, const std::vector<int>& heights) {
  std::vector<Problem> problems;
  const SeaMask reference = BuildSeaMask(dir, kReferenceHeight, true);
  if (!reference.started) {
    for (const std::string& m : reference.messages) problems.push_back({"", 0, m});
    return problems;
  }
  const std::vector<int> distance = DistanceToSea(reference);
  const double referenceShare = SeaShare(reference);

  std::mutex found;
  std::vector<std::pair<int, std::vector<Problem>>> byHeight;
  auto checkHeight = [&](int height) {
    std::vector<Problem> here = CheckBaseMapHeight(dir, height, reference, distance, referenceShare);
    const std::lock_guard<std::mutex> lock(found);
    if (!here.empty()) byHeight.emplace_back(height, std::move(here));
  };
  // Two workers take the heights in turn; the problems are put in height
  // order after.
  std::size_t next = 0;
  std::mutex take;
  auto work = [&] {
    for (;;) {
      int height = 0;
      {
        const std::lock_guard<std::mutex> lock(take);
        if (next >= heights.size()) return;
        height = heights[next++];
      }
      checkHeight(height);
    }
  };
  std::thread other(work);
  work();
  other.join();
  std::sort(byHeight.begin(), byHeight.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [height, here] : byHeight) problems.insert(problems.end(), here.begin(), here.end());
  return problems;
}

}  // namespace temporama::kit
