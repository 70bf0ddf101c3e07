#pragma once
// Helpers for the map tests: an atlas on the fake window system with a
// surface of a chosen size, tiny data files written into a temporary
// folder, and pictures written as grids of standard colour digits.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "atlas/Atlas.h"
#include "atlas/MainForm.h"
#include "datafiles/ByteSource.h"
#include "datafiles/Records.h"
#include "platform/Rgb.h"
#include "support/FakeUi.h"

namespace temporama::maptest {

// A main window whose map is `mapWidth` x `mapHeight` pixels on a surface
// of `surfaceWidth` x `surfaceHeight`.
struct MapAtlas {
  explicit MapAtlas(double mapWidth = 638, double mapHeight = 459, int surfaceWidth = 640, int surfaceHeight = 480) {
    DesignMainForm(atlas.Form1());
    atlas.MapSurface().Resize(surfaceWidth, surfaceHeight);
    atlas.state.display.MapWidth = mapWidth;
    atlas.state.display.MapHeight = mapHeight;
  }
  Surface& surface() { return atlas.MapSurface(); }

  test::FakeUi ui;
  Atlas atlas{ui};
};

// A folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "temporama-map-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // The folder with a trailing '/', as DataDir holds it.
  std::string Dir() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

// The bytes of a file of fixed-length records.
template <class Record>
std::vector<std::uint8_t> RecordBytes(const std::vector<Record>& records) {
  std::vector<std::uint8_t> bytes(records.size() * static_cast<std::size_t>(Record::kLength));
  for (std::size_t i = 0; i < records.size(); ++i) Encode(records[i], bytes.data() + i * Record::kLength);
  return bytes;
}

// A coast file: 96 cells, each its header and then its records as given
// (segments made with EncodeCoastSegment, or raw end markers).
inline std::vector<CoastRecord> CoastFile(const std::array<std::vector<CoastRecord>, 96>& cells) {
  std::vector<CoastRecord> out;
  for (const auto& cell : cells) {
    const auto header = out.size() + 1;
    CoastRecord h;
    h.B = static_cast<float>(header + 1 + cell.size());  // the next cell's header
    out.push_back(h);
    out.insert(out.end(), cell.begin(), cell.end());
  }
  return out;
}

inline CoastRecord Segment(float lat1, float lon1, float lat2, float lon2) {
  return EncodeCoastSegment({lat1, lon1, lat2, lon2});
}

inline SeaPointRecord Seed(float lat, float lon, std::string name = "Sea") { return {std::move(name), lat, lon}; }

// The picture of a surface's rectangle as rows of standard colour digits
// ('0' black, '9' blue, 'A' lime, 'F' white ...); '?' for any other colour.
inline std::vector<std::string> Grid(const Surface& s, int width, int height) {
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      char c = '?';
      for (int n = 0; n < 16; ++n)
        if (StandardColour(n) == s.Pixel(x, y)) c = "0123456789ABCDEF"[n];
      row += c;
    }
    rows.push_back(row);
  }
  return rows;
}

// Paints a surface from rows of standard colour digits, from (0, 0).
inline void Paint(Surface& s, const std::vector<std::string>& rows) {
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; x < static_cast<int>(rows[static_cast<std::size_t>(y)].size()); ++x)
      s.SetPixel(x, y,
                 StandardColour(std::stoi(
                     std::string(1, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]), nullptr, 16)));
}

}  // namespace temporama::maptest
