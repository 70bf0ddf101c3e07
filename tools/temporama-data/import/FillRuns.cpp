/*
 * Replays how the program paints region fills after a run's first tick, counting the pixels each
 * fill step changes, and uses those counts to fold or drop fill events that make little or no
 * difference to the map. PixelsChangedByFills is the player: it starts from RenderPoliticalMap's
 * first-tick map and applies each later fill on a StepCanvas that records each step's changes.
 * FullScriptFidelity compares the played map with each slice. GatherFillRunFacts combines the
 * pixel counts over run starts and heights with the wall-bounded areas each seed lies in.
 * MergeFillRuns folds fills by those facts, and FoldFillRuns repeats gathering and merging in
 * rounds, holding back slices whose fidelity would drop too far.
 */
#include "import/FillRuns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

#include "import/Fidelity.h"
#include "import/TsvOut.h"
#include "map/BaseMap.h"
#include "map/Palette.h"
#include "map/Projection.h"
#include "platform/LinePixels.h"

namespace temporama::import {

namespace {

// A fill is a "place" event with a palette colour; a negative colour makes it some other kind of
// place event.
bool IsFill(const RegionEvent& e) { return e.kind == "place" && e.colour >= 0; }

// The fill box of an event in pixels, as the program derives it: the
// north-west corner, the south-east corner, both kept on the map, the whole
// map when they meet; corners in order.
PixelRect FillBoxPixels(const MapRaster& r, const RegionEvent& e) {
  // Offset where the second corner starts: in "60.50N 10.25W 35N 30E" the spaces sit at 6 and 13,
  // so this is 14 and the first corner is the text before index 13.
  const std::size_t second = [&] {
    // "60.50N 10.25W 35N 30E": the second place starts after the second space.
    std::size_t at = e.box.find(' ');
    return e.box.find(' ', at + 1) + 1;
  }();
  // A scratch event whose place is set to each corner in turn, so EventPlace reads a corner the
  // way it reads a seed.
  RegionEvent corner;
  corner.place = e.box.substr(0, second - 1);
  int x1, y1, x2, y2;
  r.Project(EventPlace(corner), x1, y1);
  corner.place = e.box.substr(second);
  r.Project(EventPlace(corner), x2, y2);
  // A corner projected off the map is pulled onto its edge, then rounded half to even.
  auto clamp = [](int& v, double high) { v = RoundHalfEven(std::clamp(static_cast<double>(v), 0.0, high)); };
  clamp(x1, r.MapWidth());
  clamp(y1, r.MapHeight());
  clamp(x2, r.MapWidth());
  clamp(y2, r.MapHeight());
  // A box whose corners share a column or a row after clamping would be empty, so it becomes the
  // whole map.
  if (x1 == x2 || y1 == y2) return {0, 0, RoundHalfEven(r.MapWidth()), RoundHalfEven(r.MapHeight())};
  // The corners may come in either order in the text; min and max give x0 <= x1 and y0 <= y1.
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// A picture that keeps, for one step at a time, the first colour of every
// pixel the step touches, so that the pixels the step changed can be counted.
class StepCanvas {
 public:
  // Every stamp starts at 0 and the first BeginStep makes step_ 1, so no pixel counts as already
  // touched in the first step.
  StepCanvas(std::vector<Rgb> pixels, int width, int height)
      : pixels_(std::move(pixels)), stamp_(pixels_.size(), 0), width_(width), height_(height) {}

  // Bumping the step makes every stamp stale, so stamp_ never has to be cleared.
  void BeginStep() {
    ++step_;
    touched_.clear();
  }
  // Counts touched pixels whose colour now differs from the one before the step's first touch; a
  // pixel painted sea and then black again over black counts for nothing.
  long Changed() const {
    long n = 0;
    for (const auto& [at, was] : touched_) n += pixels_[at] != was;
    return n;
  }
  const std::vector<Rgb>& Pixels() const { return pixels_; }
  void SetClip(PixelRect clip) { clip_ = clip; }
  void RemoveClip() { clip_ = {0, 0, width_, height_}; }
  // Drops pixels outside the clip or the picture; only the first touch in a step records the old
  // colour.
  void Put(int x, int y, Rgb c) {
    if (!clip_.Contains(x, y) || x >= width_ || y >= height_ || x < 0 || y < 0) return;
    const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
    if (stamp_[at] != step_) {
      stamp_[at] = step_;
      touched_.push_back({at, pixels_[at]});
    }
    pixels_[at] = c;
  }
  void Line(int x1, int y1, int x2, int y2, Rgb c) {
    ForEachLinePixel(x1, y1, x2, y2, [&](int x, int y) { Put(x, y, c); });
  }
  void RectOutline(int x1, int y1, int x2, int y2, Rgb c) {
    Line(x1, y1, x2, y1, c);
    Line(x2, y1, x2, y2, c);
    Line(x2, y2, x1, y2, c);
    Line(x1, y2, x1, y1, c);
  }
  // The flood reads pixels_ directly but writes each span back through Put, so its pixels are
  // clipped and recorded like any other drawing.
  void BorderFill(int x, int y, Rgb fill, Rgb wall) {
    filler_.FillBuffer(pixels_.data(), width_, height_, clip_, x, y, wall, [&](int row, int x0, int x1) {
      for (int px = x0; px <= x1; ++px) Put(px, row, fill);
    });
  }

 private:
  std::vector<Rgb> pixels_;
  std::vector<std::uint32_t> stamp_;
  std::vector<std::pair<std::size_t, Rgb>> touched_;
  std::uint32_t step_ = 0;
  int width_, height_;
  // Starts empty; each caller sets or removes it before painting.
  PixelRect clip_{0, 0, 0, 0};
  FloodFiller filler_;
};

}  // namespace

std::vector<long> PixelsChangedByFills(const Geography& geo, const PoliticalMap& pm,
                                       const std::vector<RegionEvent>& events, double start, int height,
                                       const std::vector<double>& dates, const MapWatcher& atDate) {
  // Stays -1 for events that are not fills or are dated at or before `start`.
  std::vector<long> changed(events.size(), -1);
  MapRaster r(height);
  r.BuildBaseMap(geo.coast, geo.seeds, geo.waterLines);
  // Projected once for all tracks, so borders[t] belongs to pm.tracks[t].
  const std::vector<LiveBorder> borders = ProjectBorders(r, pm.tracks);
  struct WaterSegment {
    int x1, y1, x2, y2;
  };
  std::vector<WaterSegment> water;
  // The water lines are kept as projected segments so a clipped fill can redraw the ones it may
  // have painted over.
  for (const GeoLine& l : geo.waterLines)
    for (std::size_t k = 0; k + 1 < l.points.size(); ++k) {
      WaterSegment w;
      r.Project(l.points[k], w.x1, w.y1);
      r.Project(l.points[k + 1], w.x2, w.y2);
      water.push_back(w);
    }
  RenderPoliticalMap(r, geo, pm, events, start);
  const Surface& shown = r.MapSurface();
  // The canvas begins from the first tick's shown pixels, so each step's count is measured against
  // the map as it already stands.
  StepCanvas canvas(shown.ShownPixels(), shown.Width(), shown.Height());
  // One past the map's width and height, for the frame that walls each fill in along the map edge.
  const int right = RoundHalfEven(r.MapWidth() + 1), bottom = RoundHalfEven(r.MapHeight() + 1);
  const Rgb sea = MapRaster::Sea();
  std::size_t nextTrack = 0;
  std::vector<std::size_t> live;
  std::size_t nextDate = 0;
  // Shows the watcher every date strictly before `date`; a watched date equal to a fill's date is
  // shown only after that fill, so its map includes fills of that day.
  auto showUntil = [&](double date) {
    for (; nextDate < dates.size() && dates[nextDate] < date; ++nextDate)
      if (atDate) atDate(nextDate, r, canvas.Pixels());
  };
  for (std::size_t k = 0; k < events.size(); ++k) {
    const RegionEvent& e = events[k];
    if (!IsFill(e) || e.date <= start) continue;
    showUntil(e.date);
    // The segments taken in by this date and not yet expired.
    while (nextTrack < pm.tracks.size() && pm.tracks[nextTrack].from <= e.date + 0.001) live.push_back(nextTrack++);
    // Relies on pm.tracks being ordered by `from`: the loop above stops at the first track not yet
    // taken in, and tracks that have expired are dropped here.
    std::erase_if(live, [&](std::size_t t) { return pm.tracks[t].until < e.date; });
    const PixelRect box = FillBoxPixels(r, e);
    std::vector<const LiveBorder*> near;
    for (std::size_t t : live) {
      const LiveBorder& g = borders[t];
      // Tracks taken in within the 0.001 tolerance but dated after the fill stay live, yet do not
      // wall this fill.
      if (pm.tracks[t].from <= e.date && BoxesOverlap(box.x0, box.y0, box.x1, box.y1, g.x1, g.y1, g.x2, g.y2))
        near.push_back(&g);
    }
    // A "noclip" fill floods the whole canvas with no borders drawn as walls.
    const bool clipped = e.fill != "noclip";
    canvas.BeginStep();
    if (clipped) {
      canvas.SetClip(box);
      // Within the box the nearby borders become sea-coloured walls, which the flood treats as
      // bounds.
      for (const LiveBorder* g : near) canvas.Line(g->x1, g->y1, g->x2, g->y2, sea);
    } else {
      canvas.RemoveClip();
    }
    int x, y;
    r.Project(EventPlace(e), x, y);
    // The frame is drawn in sea so the flood stops at the map edge, then redrawn in black.
    canvas.RectOutline(0, 0, right, bottom, sea);
    canvas.BorderFill(x, y, PaletteColour(e.colour), sea);
    canvas.RectOutline(0, 0, right, bottom, kBlack);
    // With the clip removed, the black borders and restored water lines can reach outside the box.
    canvas.RemoveClip();
    if (clipped) {
      // The area that was drawn on grows from the box to cover every nearby border, for the
      // water-line test below.
      int minX = box.x0, minY = box.y0, maxX = box.x1, maxY = box.y1;
      for (const LiveBorder* g : near) {
        canvas.Line(g->x1, g->y1, g->x2, g->y2, kBlack);
        // A coast-flagged border keeps its snapped end in the sea colour.
        if (g->coast) canvas.Put(g->x2, g->y2, sea);
        minX = std::min({minX, g->x1, g->x2});
        maxX = std::max({maxX, g->x1, g->x2});
        minY = std::min({minY, g->y1, g->y2});
        maxY = std::max({maxY, g->y1, g->y2});
      }
      // Only water lines crossed by what was drawn can have changed.
      for (const WaterSegment& w : water)
        if (BoxesOverlap(minX, minY, maxX, maxY, w.x1, w.y1, w.x2, w.y2)) canvas.Line(w.x1, w.y1, w.x2, w.y2, sea);
    }
    changed[k] = canvas.Changed();
  }
  // Infinity flushes the dates that fall after the last fill.
  showUntil(std::numeric_limits<double>::infinity());
  return changed;
}

// Slices that end before 8000 BC are skipped; one that spans it is dated from -8000, so a slice
// from -9000 until -7500 is shown from -8000.
SlicesShown SlicesAfterIce(const PoliticalMap& pm) {
  SlicesShown shown;
  for (const SliceResult& sl : pm.slices)
    if (sl.until >= -8000) {
      shown.dates.push_back(std::max(sl.from, -8000.0));
      shown.slices.push_back(&sl);
    }
  return shown;
}

std::vector<double> FullScriptFidelity(const Geography& geo, const PoliticalMap& pm,
                                       const std::vector<RegionEvent>& events, int height) {
  const SlicesShown shown = SlicesAfterIce(pm);
  const std::vector<double>& dates = shown.dates;
  const std::vector<const SliceResult*>& slices = shown.slices;
  std::vector<double> shares(dates.size(), 0);
  // Starting at -1e7 puts every fill after the first tick, so the whole script is played in order.
  PixelsChangedByFills(geo, pm, events, -1e7, height, dates,
                       [&](std::size_t d, const MapRaster& r, const std::vector<Rgb>& pixels) {
                         long land = 0, match = 0;
                         const int width = r.MapSurface().Width();
                         ForEachLandPixel(r, geo, pm, *slices[d], [&](int x, int y, int, Rgb want) {
                           ++land;
                           match += pixels[static_cast<std::size_t>(y) * width + x] == want;
                         });
                         // The share of land pixels in the wanted colour, 0 when the slice has no
                         // land.
                         shares[d] = land ? static_cast<double>(match) / land : 0;
                       });
  return shares;
}

FillRunFacts GatherFillRunFacts(const Geography& geo, const PoliticalMap& pm, const std::vector<RegionEvent>& events,
                                const std::vector<double>& starts, const std::vector<int>& playHeights,
                                const std::vector<int>& areaHeights) {
  FillRunFacts facts;
  // Starting at 0 lets the -1 of unplayed events give way to the largest count any run and height
  // produced.
  facts.changed.assign(events.size(), 0);
  for (int h : playHeights)
    for (double start : starts) {
      const std::vector<long> c = PixelsChangedByFills(geo, pm, events, start, h, {}, {});
      for (std::size_t k = 0; k < events.size(); ++k) facts.changed[k] = std::max(facts.changed[k], c[k]);
    }
  for (const SliceResult& sl : pm.slices)
    if (sl.until >= -8000) facts.dates.push_back(std::max(sl.from, -8000.0));
  FloodFiller filler;
  for (double date : facts.dates) {
    auto& areas = facts.area.emplace_back();
    auto& mixed = facts.mixedArea.emplace_back();
    for (int h : areaHeights) {
      MapRaster r(h);
      r.BuildBaseMap(geo.coast, geo.seeds, geo.waterLines);
      Surface& s = r.MapSurface();
      for (const LiveBorder& g : LiveBorders(r, pm, date))
        DrawLineWithEnds(s, g.x1, g.y1, g.x2, g.y2, MapRaster::Sea());
      const std::vector<Rgb> walls = s.ShownPixels();
      const int width = s.Width();
      // The area id of each pixel, -1 until a flood reaches it.
      std::vector<int> label(walls.size(), -1);
      std::vector<int>& of = areas.emplace_back(events.size(), -1);
      std::vector<std::set<int>> colours;
      for (std::size_t k = 0; k < events.size(); ++k) {
        if (!IsFill(events[k])) continue;
        int x, y;
        r.Project(EventPlace(events[k]), x, y);
        // A seed on the map's outer row or column, or off the map, keeps area -1.
        if (x < 1 || y < 1 || x > r.MaxX() || y > r.MaxY()) continue;
        const std::size_t at = static_cast<std::size_t>(y) * width + x;
        if (walls[at] == MapRaster::Sea()) continue;
        // Each area is flooded once, by the first seed found in it, so later seeds in it share its
        // id.
        if (label[at] < 0) {
          const int id = static_cast<int>(colours.size());
          colours.emplace_back();
          filler.FillBuffer(walls.data(), width, s.Height(), {1, 1, r.MaxX() + 1, r.MaxY() + 1}, x, y, MapRaster::Sea(),
                            [&](int row, int x0, int x1) {
                              for (int px = x0; px <= x1; ++px) label[static_cast<std::size_t>(row) * width + px] = id;
                            });
        }
        of[k] = label[at];
        // Only fills live at the date count towards mixing, though every seed gets its area.
        if (events[k].date <= date && events[k].until >= date)
          colours[static_cast<std::size_t>(of[k])].insert(events[k].colour);
      }
      std::vector<char>& m = mixed.emplace_back(colours.size(), 0);
      for (std::size_t a = 0; a < colours.size(); ++a) m[a] = colours[a].size() > 1;
    }
  }
  return facts;
}

std::string MergeFillRuns(std::vector<RegionEvent>& events, const FillRunFacts& facts, long maxPixels,
                          const std::function<bool(const RegionEvent&)>& held) {
  // Lets an untitled head ending just before a fill's start be extended over it.
  constexpr double kDayGap = 0.01;  // a slice ends on the day before the next one starts
  std::vector<char> gone(events.size(), 0);
  // A fill that leaves pixels unpainted leaves them for its head's next part
  // to repaint: a head takes one such fill per round, so that the pixels
  // counted for the next part include those the first one left.
  std::vector<char> leftPixels(events.size(), 0);
  long extended = 0, underTitle = 0;
  long busy = 0, mixed = 0, noHead = 0, elsewhere = 0;  // why the others stay
  for (std::size_t k = 0; k < events.size(); ++k) {
    const RegionEvent& e = events[k];
    // Titled and held fills are never folded away, though they can still serve as heads.
    if (!IsFill(e) || !e.title.empty() || (held && held(e))) continue;
    // Pixel counts are maxima over every run and height, so one run over the limit keeps the fill.
    if (facts.changed[k] > maxPixels) {
      ++busy;
      continue;
    }
    // The check dates of its life: a run started at any of them replays it.
    std::vector<std::size_t> dates;
    for (std::size_t d = 0; d < facts.dates.size(); ++d)
      if (facts.dates[d] >= e.date && facts.dates[d] <= e.until) dates.push_back(d);
    bool alone = true;
    // The seed must lie, at every check date and height, on a wall or in an area seeded by only
    // one live colour.
    for (std::size_t d : dates)
      for (std::size_t h = 0; h < facts.area[d].size() && alone; ++h) {
        const int a = facts.area[d][h][k];
        alone = a < 0 || !facts.mixedArea[d][h][static_cast<std::size_t>(a)];
      }
    if (!alone) {
      ++mixed;
      continue;
    }
    bool headless = true;
    // Looks back from the nearest earlier event and stops as soon as the fill is folded.
    for (std::size_t j = k; j-- > 0 && !gone[k];) {
      RegionEvent& head = events[j];
      // A head must be a fill still present, of the same colour, dated no later.
      if (gone[j] || !IsFill(head) || head.colour != e.colour || head.date > e.date) continue;
      // A head that has already taken a fill which changed pixels takes no other changing fill
      // this round.
      if (leftPixels[j] && facts.changed[k] > 0) continue;
      const bool covers = head.until >= e.until;
      // With kDayGap 0.01, a head ending at 99.995 extends over a fill starting at 100.0, since
      // 99.995 lies between 99.99 and 100.0.
      const bool extends = head.title.empty() && head.until < e.date && head.until > e.date - kDayGap;
      if (!covers && !extends) continue;
      // One head that fits by date is enough to count the fill as having a head, even if the areas
      // then differ.
      headless = false;
      bool same = true;
      for (std::size_t d : dates)
        for (std::size_t h = 0; h < facts.area[d].size() && same; ++h)
          same = facts.area[d][h][j] == facts.area[d][h][k];
      // Any area that differs at any date or height rules out this head; earlier ones are still
      // tried.
      if (!same) continue;
      if (!covers) {
        head.until = e.until;
        ++extended;
      }
      underTitle += !head.title.empty();
      gone[k] = 1;
      leftPixels[j] = leftPixels[j] || facts.changed[k] > 0;
    }
    // A fill that stays is tallied as headless or as painting elsewhere than its heads.
    if (!gone[k]) ++(headless ? noHead : elsewhere);
  }
  long dropped = 0;
  std::vector<RegionEvent> kept;
  // Events are compacted in order; the kept ones are moved out.
  for (std::size_t k = 0; k < events.size(); ++k)
    if (!gone[k])
      kept.push_back(std::move(events[k]));
    else
      ++dropped;
  events = std::move(kept);
  std::string log;
  Appendf(log,
          "fill runs: %ld fills folded into an earlier one of their colour (%ld by extending it, %ld under a "
          "titled one), each changing at most %ld pixels in any run; staying: %ld change more, %ld share their "
          "area with another colour, %ld have no fill of their colour before them, %ld paint elsewhere than it\n",
          dropped, extended, underTitle, maxPixels, busy, mixed, noHead, elsewhere);
  return log;
}

std::string FoldFillRuns(const Geography& geo, const PoliticalMap& pm, std::vector<RegionEvent>& events,
                         const std::vector<double>& starts, const std::vector<long>& maxPixels, double maxLoss,
                         double minFidelity) {
  constexpr int kFullScriptHeight = 1080, kRoundsPerStep = 3, kTrialsPerRound = 8;
  // The baseline is measured once, before any folding, so losses add up against the unfolded map.
  const std::vector<double> before = FullScriptFidelity(geo, pm, events, kFullScriptHeight);
  // The slices FullScriptFidelity measures, in its order: a fill belongs to
  // the slice its date falls in.
  std::vector<const SliceResult*> slices;
  for (const SliceResult& sl : pm.slices)
    if (sl.until >= -8000) slices.push_back(&sl);
  // Slices whose map has no more to lose: their fills are no longer folded.
  std::vector<char> held(slices.size(), 0);
  auto inHeldSlice = [&](const RegionEvent& e) {
    for (std::size_t d = 0; d < slices.size(); ++d)
      if (held[d] && e.date >= slices[d]->from && e.date <= slices[d]->until) return true;
    return false;
  };
  std::string log;
  double worst = 0;
  for (long pixels : maxPixels)
    for (int round = 0; round < kRoundsPerStep; ++round) {
      // Facts are gathered again each round because the previous round changed the events.
      const FillRunFacts facts =
          GatherFillRunFacts(geo, pm, events, starts, {480, kFullScriptHeight}, {480, 600, 768, 1080, 1440});
      // A round whose folds cost some slice too much is tried again without
      // the folds of that slice (or, when the slice lost through folds of
      // earlier ones, of the slice before it), until every slice keeps its map.
      std::vector<RegionEvent> trial;
      std::string folded;
      double loss = 0;
      bool taken = false;
      for (int attempt = 0; attempt < kTrialsPerRound; ++attempt) {
        // Every attempt starts from the events of the last accepted round.
        trial = events;
        folded = MergeFillRuns(trial, facts, pixels, inHeldSlice);
        // When nothing folds, taken stays false and the rounds of this threshold end.
        if (trial.size() == events.size()) break;
        loss = 0;
        // Folds that change no pixel are taken without measuring.
        if (pixels == 0) {
          taken = true;
          break;
        }
        const std::vector<double> after = FullScriptFidelity(geo, pm, trial, kFullScriptHeight);
        std::vector<std::size_t> over;
        for (std::size_t d = 0; d < after.size(); ++d) {
          // A slice may lose up to maxLoss, but never fall under minFidelity
          // (one that starts under it may lose nothing).
          const double allowed = std::min(maxLoss, std::max(0.0, before[d] - minFidelity));
          if (before[d] - after[d] > allowed)
            over.push_back(d);
          else
            loss = std::max(loss, before[d] - after[d]);
        }
        if (over.empty()) {
          taken = true;
          break;
        }
        std::string names;
        for (std::size_t d : over) {
          std::size_t hold = d;
          while (held[hold] && hold > 0) --hold;
          held[hold] = 1;
          names += " " + SliceDateText(slices[hold]->file.year);
        }
        Appendf(log,
                "  a round at %ld pixels would cost %zu slices more than %.2f points or take them under %.1f%%; "
                "folds held in:",
                pixels, over.size(), 100 * maxLoss, 100 * minFidelity);
        log += names + "\n";
      }
      // After kTrialsPerRound failed attempts, or a round that folds nothing, the next threshold
      // begins.
      if (!taken) break;
      // Tracks the largest loss among accepted rounds.
      worst = std::max(worst, loss);
      events = std::move(trial);
      log += "  " + folded;
    }
  Appendf(log, "fill runs: the full script's map at 1080 lines loses at most %.2f points in any slice\n", 100 * worst);
  return log;
}

std::string DropIdleIceFills(const Geography& geo, const PoliticalMap& pm, IceSheets& ice,
                             const std::vector<int>& heights) {
  std::vector<char> paints(ice.fills.size(), 0);
  std::set<double> dates;
  // Only colour-15 fills mark stage dates and can be dropped; the others always stay.
  for (const RegionEvent& e : ice.fills)
    if (e.colour == 15) dates.insert(e.date);
  for (int h : heights)
    for (double date : dates) {
      MapRaster r(h);
      // A fill counts as painting if it painted a pixel at any height in any stage.
      PaintIceStage(r, geo, pm, ice.fills, date, [&](std::size_t k, std::size_t painted) { paints[k] |= painted > 0; });
    }
  std::vector<RegionEvent> kept;
  long dropped = 0;
  for (std::size_t k = 0; k < ice.fills.size(); ++k)
    if (ice.fills[k].colour != 15 || paints[k])
      kept.push_back(ice.fills[k]);
    else
      ++dropped;
  ice.fills = std::move(kept);
  std::string log;
  Appendf(log, "ice: %ld fills dropped that paint no pixel at any of %zu heights, %zu left\n", dropped, heights.size(),
          ice.fills.size());
  return log;
}

std::string DropIdleFills(const Geography& geo, const PoliticalMap& pm, std::vector<RegionEvent>& events,
                          const std::vector<int>& heights) {
  std::vector<char> paints(events.size(), 0);
  for (int h : heights) {
    const std::vector<long> changed = PixelsChangedByFills(geo, pm, events, -1e7, h, {}, {});
    // The -1 of an unplayed event is not 0, so such events count as painting and stay.
    for (std::size_t k = 0; k < events.size(); ++k) paints[k] |= changed[k] != 0;
  }
  std::vector<RegionEvent> kept;
  long dropped = 0;
  for (std::size_t k = 0; k < events.size(); ++k)
    if (!IsFill(events[k]) || !events[k].title.empty() || paints[k])
      kept.push_back(std::move(events[k]));
    else
      ++dropped;
  events = std::move(kept);
  std::string log;
  Appendf(log, "idle fills: %ld untitled fills dropped that change no pixel at any of %zu heights\n", dropped,
          heights.size());
  return log;
}

}  // namespace temporama::import
