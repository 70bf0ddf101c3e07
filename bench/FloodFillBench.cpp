// The flood fill of a full-size map (a 1080-pixel screen: 1438 x 1033)
// against the physical floor: writing the same pixels without having to
// find them. The picture is map-like: a black world crossed by blue coast
// outlines of random islands and lakes, filled from a point outside them
// as the base map's sea fill is.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/FloodFill.h"
#include "platform/Rgb.h"
#include "platform/Surface.h"

#if defined(TEMPORAMA_HAVE_OPENCV)
#include <opencv2/imgproc.hpp>
#endif

namespace temporama {
namespace {

constexpr int kWidth = 1438, kHeight = 1033;
const Rgb kCoast = StandardColour(9);

// Outlines of random ellipses, with ragged edges so that the spans are short
// where coasts are and long over open water.
Surface MapLikePicture() {
  Surface s(kWidth, kHeight);
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> cx(0, kWidth), cy(0, kHeight), radius(6, 90), jag(0.8, 1.2);
  for (int blob = 0; blob < 70; ++blob) {
    const double x = cx(rng), y = cy(rng), rx = radius(rng), ry = radius(rng);
    const int steps = 64;
    int px = 0, py = 0;
    for (int i = 0; i <= steps; ++i) {
      const double a = 2 * 3.14159265358979 * (i % steps) / steps;
      const double k = (i % steps == 0) ? 1.0 : jag(rng);
      const int nx = static_cast<int>(std::lround(x + rx * k * std::cos(a)));
      const int ny = static_cast<int>(std::lround(y + ry * k * std::sin(a)));
      if (i > 0) s.Line(px, py, nx, ny, kCoast);
      px = nx;
      py = ny;
    }
  }
  // The map frame, as FillRegion draws it.
  s.RectOutline(0, 0, kWidth - 1, kHeight - 1, kCoast);
  return s;
}

std::int64_t CountColour(const Surface& s, Rgb colour);

// The machine is shared, so single runs are noisy; the fastest of the
// repetitions is the figure closest to what the code itself costs.
double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// The seed of the largest region of land between the outlines, as the sea
// fill of a real map covers most of it.
void FindSeed(const Surface& picture, int& x, int& y) {
  Surface s = picture;
  std::int64_t best = -1;
  int marker = 1;
  for (int sy = 1; sy < kHeight - 1; sy += 37) {
    for (int sx = 1; sx < kWidth - 1; sx += 37) {
      if (s.Pixel(sx, sy) != kBlack) continue;
      const Rgb colour = MakeRgb(200, marker >> 8, marker & 255);
      ++marker;
      s.BorderFill(sx, sy, colour, kCoast);
      const std::int64_t n = CountColour(s, colour);
      if (n > best) {
        best = n;
        x = sx;
        y = sy;
      }
    }
  }
}

// The picture with the seed of its largest region, as every benchmark uses it.
struct Seeded {
  Surface picture;
  int x = 0, y = 0;
};
Seeded SeededPicture() {
  Seeded p{MapLikePicture()};
  FindSeed(p.picture, p.x, p.y);
  return p;
}

std::int64_t CountColour(const Surface& s, Rgb colour) {
  std::int64_t n = 0;
  for (Rgb p : s.ShownPixels()) n += p == colour ? 1 : 0;
  return n;
}

void BM_FloodFillMap(benchmark::State& state) {
  auto [s, x, y] = SeededPicture();
  const Rgb colours[2] = {MakeRgb(0, 255, 0), MakeRgb(255, 0, 0)};
  int i = 0;
  for (auto _ : state) {
    // Alternate colours so that every round repaints the whole region.
    s.BorderFill(x, y, colours[i], kCoast);
    i ^= 1;
    benchmark::ClobberMemory();
  }
  const std::int64_t filled = CountColour(s, colours[i ^ 1]);
  state.counters["pixels"] = static_cast<double>(filled);
  state.counters["share"] = static_cast<double>(filled) / (kWidth * kHeight);
  state.SetItemsProcessed(state.iterations() * filled);
}
BENCHMARK(BM_FloodFillMap)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// The floor: writing exactly the pixels the fill paints, run by run in row
// order, with nothing to find.
void BM_MemsetSamePixels(benchmark::State& state) {
  auto [s, x, y] = SeededPicture();
  struct Run {
    int y, x0, x1;
  };
  std::vector<Run> runs;
  std::vector<Rgb> pixels = s.ShownPixels();
  FloodFiller filler;
  filler.FillBuffer(pixels.data(), kWidth, kHeight, {0, 0, kWidth, kHeight}, x, y, kCoast,
                    [&](int row, int x0, int x1) {
                      runs.push_back({row, x0, x1});
                    });
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
  std::int64_t filled = 0;
  for (const Run& r : runs) filled += r.x1 - r.x0 + 1;
  Rgb colour = 1;
  for (auto _ : state) {
    for (const Run& r : runs) {
      Rgb* row = pixels.data() + static_cast<std::size_t>(r.y) * kWidth;
      std::fill(row + r.x0, row + r.x1 + 1, colour);
    }
    colour ^= 3;
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(filled);
  state.counters["runs"] = static_cast<double>(runs.size());
  state.SetItemsProcessed(state.iterations() * filled);
}
BENCHMARK(BM_MemsetSamePixels)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// For comparison: the same number of pixels written in one block.
void BM_MemsetOneBlock(benchmark::State& state) {
  auto [s, x, y] = SeededPicture();
  s.BorderFill(x, y, MakeRgb(0, 255, 0), kCoast);
  const std::int64_t filled = CountColour(s, MakeRgb(0, 255, 0));
  std::vector<Rgb> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  Rgb colour = 1;
  for (auto _ : state) {
    std::fill(pixels.begin(), pixels.begin() + filled, colour);
    colour ^= 3;
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(filled);
  state.SetItemsProcessed(state.iterations() * filled);
}
BENCHMARK(BM_MemsetOneBlock)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

#if defined(TEMPORAMA_HAVE_OPENCV)
// OpenCV's flood fill with 4-connectivity on the same picture, in place: the
// 32-bit pixels seen as one-channel integers. The region is all of one
// colour and its outline of another, so OpenCV's "same colour as the seed"
// fill paints exactly the region our border fill paints.
void BM_OpenCvFloodFill(benchmark::State& state) {
  auto [s, x, y] = SeededPicture();
  std::vector<Rgb> pixels = s.ShownPixels();
  cv::Mat image(kHeight, kWidth, CV_32SC1, pixels.data());
  const Rgb colours[2] = {MakeRgb(0, 255, 0), MakeRgb(255, 0, 0)};
  int i = 0;
  int filled = 0;
  for (auto _ : state) {
    filled = cv::floodFill(image, cv::Point(x, y), cv::Scalar(static_cast<int>(colours[i])), nullptr, cv::Scalar(),
                           cv::Scalar(), 4);
    i ^= 1;
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = filled;
  state.SetItemsProcessed(state.iterations() * filled);
}
BENCHMARK(BM_OpenCvFloodFill)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
#endif

}  // namespace
}  // namespace temporama

BENCHMARK_MAIN();
