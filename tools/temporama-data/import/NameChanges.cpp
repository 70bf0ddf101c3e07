#include "import/NameChanges.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <optional>

#include "import/Fidelity.h"
#include "import/Geography.h"
#include "import/TsvOut.h"
#include "kit/Dates.h"
#include "map/Projection.h"

namespace temporama::import {
namespace {

// The data files count dates in days of 1/372 year.
constexpr double kOneDay = 1.0 / 372;
// Rounds of playing the script to find seeds for the new titled fills.
constexpr int kSeedRounds = 6;
// A new titled fill may change this many pixels at a height: the borders
// live at its date drawn in its box where no fill had drawn them yet, and
// slivers another fill left along them; on a large piece, up to this share
// of its pixels (its own land that earlier fills left in other colours).
constexpr long kMostRepainted = 200;
constexpr double kMostRepaintedShare = 0.05;
// The pieces' areas are weighed in map pixels at this screen height.
constexpr int kPieceAreaHeight = 1080;

// The calendar day before a date, where a record cut by a change ends: the
// last of the month before on the first of a month (months have 28 to 31
// days), of the year before on the first of January.
double DayBefore(double date) {
  const std::string text = kit::FormatDate(kit::ToFileDate(date));
  int year = 0, month = 1, day = 1;
  char bc[4] = "";
  const int read = std::sscanf(text.c_str(), "%d-%d-%d %2s", &year, &month, &day, bc);
  const bool beforeChrist = text.size() > 3 && text.compare(text.size() - 3, 3, " BC") == 0;
  if (read < 1 || text[0] == '=') return date - kOneDay;
  if (day > 1) return kit::YearValue(year, month, day - 1, beforeChrist);
  if (month > 1) {
    for (int last = 31; last >= 28; --last) {
      const std::string candidate = std::to_string(year) + "-" + (month - 1 < 10 ? "0" : "") +
                                    std::to_string(month - 1) + "-" + std::to_string(last) +
                                    (beforeChrist ? " BC" : "");
      if (kit::ParseDate(candidate)) return kit::YearValue(year, month - 1, last, beforeChrist);
    }
  }
  // 31 December of the year before: one more year back before Christ.
  return kit::YearValue(beforeChrist ? year + 1 : (year == 1 ? 1 : year - 1), 12, 31, beforeChrist || year == 1);
}

bool IsTitledFill(const RegionEvent& e) { return e.kind == "place" && !e.title.empty(); }

bool ShowsName(const RegionEvent& e) {
  return e.polity != 0 && (e.kind == "label" || e.kind == "key" || IsTitledFill(e));
}

std::string YearText(double date) {
  const long year = static_cast<long>(std::floor(std::fabs(date)));
  return date < 0 ? std::to_string(year) + " BC" : std::to_string(year);
}

// The grid place of a label moved so that its middle stays where it was
// for the old text: labels are placed by their first letter.
std::string Recentred(const std::string& place, const std::string& oldText, const std::string& newText) {
  int row = 0, col = 0;
  if (std::sscanf(place.c_str(), "R%d C%d", &row, &col) != 2) return place;
  const int middle = col + static_cast<int>(oldText.size() * 7 / 16);
  col = std::clamp(middle - static_cast<int>(newText.size() * 7 / 16), 1, 80);
  return "R" + std::to_string(row) + " C" + std::to_string(col);
}

// The text a renamed label shows: the new short name where it showed the
// short one, else the new name unless that is long; of these, the first
// no longer than the old text (whose span at every height lay on the
// region), or the shorter.
std::string LabelText(const std::string& old, const PolityTable::Shown& before, const PolityTable::Shown& after) {
  const std::string name = CodePageText(after.name, 40), key = CodePageText(after.key, 40);
  const bool showedKey = old == CodePageText(before.key, 40) && old != CodePageText(before.name, 40);
  std::vector<std::string> texts;
  if (!showedKey && Characters(name) <= kLongLabel) texts.push_back(name);
  texts.push_back(key);
  for (const std::string& t : texts)
    if (Characters(t) <= Characters(old)) return t;
  return Characters(texts.front()) <= Characters(texts.back()) ? texts.front() : texts.back();
}

// A titled fill added at a change: the record it follows and the fills of
// its polity it may take its seed from, the most recently painted first.
constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);

// Where a titled fill may stand: a seed and the box that clips its fill.
struct Seed {
  std::string place, box;
  double pixels = 0;  // the piece's area in pixels at kPieceAreaHeight, 0 when not known
};

long MostRepainted(const Seed& seed) {
  return std::max(kMostRepainted, static_cast<long>(kMostRepaintedShare * seed.pixels));
}

struct NewTitle {
  std::size_t record;
  std::size_t before;  // kNoRecord: the polity had no title live
  std::vector<Seed> seeds;
  std::size_t seed = 0;
  bool left = false;
  long least = -1;  // the fewest pixels a seed tried would change
  // The title `before` had, where the new one replaced it on its first day
  // (it keeps painting, untitled).
  std::optional<RegionEvent> stripped = std::nullopt;
};

// The area of a fill's box in square degrees.
double BoxArea(const RegionEvent& e) {
  const std::size_t second = e.box.find(' ', e.box.find(' ') + 1);
  if (second == std::string::npos) return 0;
  RegionEvent corner;
  corner.place = e.box.substr(0, second);
  const LonLat a = EventPlace(corner);
  corner.place = e.box.substr(second + 1);
  const LonLat b = EventPlace(corner);
  return std::fabs((b.lon - a.lon) * (b.lat - a.lat));
}

// Where a polity stands at a date, the largest first: its pieces on the map
// of that date (what the reader sees), then the fills of it live then.
std::vector<Seed> SeedsAt(const PoliticalMap& pm, const std::vector<RegionEvent>& events, int polity, double date) {
  const MapSize map = MapSizeFor(kPieceAreaHeight);
  const double pixelsPerSquareDegree = map.width / 360 * map.height / 140;  // the map spans 80 N to 60 S
  std::vector<Seed> seeds;
  for (const SliceResult& s : pm.slices) {
    if (!(s.from <= date && date <= s.until)) continue;
    std::vector<const Piece*> pieces;
    for (const Piece& p : s.pieces)
      if (p.polity == polity) pieces.push_back(&p);
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece* a, const Piece* b) { return a->cells > b->cells; });
    for (const Piece* p : pieces)
      seeds.push_back({PlaceText({RoundCoordinate(p->inner.lon), RoundCoordinate(p->inner.lat)}), PieceBox(*p),
                       static_cast<double>(p->cells) * pm.land.res * pm.land.res * pixelsPerSquareDegree});
  }
  std::vector<std::size_t> fills;
  for (std::size_t k = 0; k < events.size(); ++k) {
    const RegionEvent& f = events[k];
    if (f.kind == "place" && f.polity == polity && f.colour > 0 && f.date <= date && date <= f.until)
      fills.push_back(k);
  }
  std::stable_sort(fills.begin(), fills.end(),
                   [&](std::size_t a, std::size_t b) { return BoxArea(events[a]) > BoxArea(events[b]); });
  for (std::size_t k : fills)
    if (std::none_of(seeds.begin(), seeds.end(), [&](const Seed& x) { return x.place == events[k].place; }))
      seeds.push_back({events[k].place, events[k].box, 0});
  return seeds;
}

// The colour a polity's fills paint, -1 when it has none.
int PolityFillColour(const std::vector<RegionEvent>& events, int polity) {
  for (const RegionEvent& e : events)
    if (e.kind == "place" && e.polity == polity && e.colour > 0) return e.colour;
  return -1;
}

void TakeSeed(RegionEvent& e, const Seed& seed) {
  e.place = seed.place;
  e.box = seed.box;
}

struct Counts {
  long titles = 0, labels = 0, keys = 0, ended = 0, restated = 0;
};

// Splits one record at the table's changes inside its life; new parts go to
// the end of `events` (titled fills also to `titles`).
void SplitRecord(const PoliticalMap& pm, std::size_t index, const PolityTable& names, std::vector<RegionEvent>& events,
                 std::vector<NewTitle>& titles, Counts& counts) {
  const std::string& source = pm.registry.Name(events[index].polity);
  // A label or Key line written with the text of a record carried from an
  // earlier map takes the table's text at its own date.
  if (RegionEvent& e = events[index]; e.kind == "label" || e.kind == "key") {
    const PolityTable::Shown now = names.At(source, e.date);
    const std::string text = e.kind == "label" ? LabelText(e.title, now, now) : CodePageText(now.key, 40);
    if (!now.ended && !text.empty() && text != e.title) {
      if (e.kind == "label") e.place = Recentred(e.place, e.title, text);
      e.title = text;
      ++counts.restated;
    }
  }
  std::size_t current = index;
  for (double d : names.ChangeDates(source)) {
    const RegionEvent cur = events[current];
    if (!(cur.date < d && d <= cur.until)) continue;
    const PolityTable::Shown shown = names.At(source, d);
    const double cut = std::max(cur.date, DayBefore(d));
    if (shown.ended) {
      events[current].until = cut;
      ++counts.ended;
      return;
    }
    const std::string text = cur.kind == "label" ? LabelText(cur.title, names.At(source, DayBefore(d)), shown)
                                                 : CodePageText(cur.kind == "key" ? shown.key : shown.name, 40);
    if (text.empty() || text == cur.title) continue;
    RegionEvent next = cur;
    next.date = d;
    next.title = text;
    // Seeds are looked for before the record is cut: it may be one of them.
    const std::vector<Seed> seeds = IsTitledFill(cur) ? SeedsAt(pm, events, cur.polity, d) : std::vector<Seed>{};
    events[current].until = cut;
    if (cur.kind == "label") {
      next.place = Recentred(cur.place, cur.title, text);
      ++counts.labels;
    } else if (cur.kind == "key") {
      ++counts.keys;
    } else {
      next.text1 = CodePageText(text + " from " + YearText(d) + ".", 78);
      NewTitle t{events.size(), current, seeds};
      if (!t.seeds.empty()) TakeSeed(next, t.seeds[0]);
      t.left = t.seeds.empty();
      titles.push_back(std::move(t));
      ++counts.titles;
    }
    current = events.size();
    events.push_back(std::move(next));
  }
}

// The titled fill of a polity live at a date, the latest first.
std::size_t LiveTitle(const std::vector<RegionEvent>& events, int polity, double date) {
  std::size_t found = kNoRecord;
  for (std::size_t k = 0; k < events.size(); ++k) {
    const RegionEvent& e = events[k];
    if (IsTitledFill(e) && e.polity == polity && e.date <= date && date <= e.until &&
        (found == kNoRecord || events[found].date <= e.date))
      found = k;
  }
  return found;
}

// A click on a map label opens the titled fill of the colour under it
// whose box holds it. Where the polity's title live at a label's start
// stands on another piece than its largest then, or there is none, a titled
// fill is added on the largest piece from that date; returns how many.
long TitlesUnderLabels(const PoliticalMap& pm, std::vector<RegionEvent>& events, std::vector<NewTitle>& titles) {
  long added = 0;
  const std::size_t original = events.size();
  for (std::size_t k = 0; k < original; ++k) {
    const RegionEvent label = events[k];
    if (label.kind != "label" || label.polity == 0) continue;
    const std::vector<Seed> seeds = SeedsAt(pm, events, label.polity, label.date);
    const int colour = PolityFillColour(events, label.polity);
    if (seeds.empty() || colour < 0) continue;
    const std::size_t title = LiveTitle(events, label.polity, label.date);
    if (title != kNoRecord && events[title].place == seeds[0].place) continue;
    RegionEvent next;
    next.kind = "place";
    next.polity = label.polity;
    next.date = label.date;
    next.level = 5;
    next.title = label.title;
    next.colour = title != kNoRecord ? events[title].colour : colour;
    next.text1 = CodePageText(label.title + " from " + YearText(label.date) + ".", 78);
    TakeSeed(next, seeds[0]);
    NewTitle t{events.size(), title, seeds};
    if (title != kNoRecord) {
      RegionEvent& old = events[title];
      next.title = old.title;
      next.until = old.until;
      if (old.date == label.date) {
        // Replaced on its first day: it still paints its piece, untitled.
        t.stripped = old;
        old.title.clear();
        old.text1.clear();
        old.level = 1;
      } else {
        old.until = DayBefore(label.date);
      }
    } else {
      next.until = label.until;
    }
    titles.push_back(std::move(t));
    events.push_back(std::move(next));
    ++added;
  }
  return added;
}

std::vector<std::size_t> DateOrder(const std::vector<RegionEvent>& events) {
  std::vector<std::size_t> order(events.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return events[a].date < events[b].date; });
  return order;
}

// Plays the script with the new titled fills and moves those that paint a
// pixel to their next seed, round by round; returns the number left out.
long SeedNewTitles(std::vector<RegionEvent>& events, std::vector<NewTitle>& titles, const FillPixelCounter& changed) {
  std::map<std::size_t, std::size_t> beforeOf;
  for (const NewTitle& t : titles) beforeOf[t.record] = t.before;
  // A title left out no longer plays: the record before it (or the one
  // before that, if it was left out too) keeps the old name up to the next
  // change, and a title it replaced on its first day gets it back.
  auto leaveOut = [&](NewTitle& t) {
    std::size_t before = t.before;
    while (before != kNoRecord && events[before].kind.empty()) before = beforeOf.at(before);
    if (before != kNoRecord) events[before].until = events[t.record].until;
    if (t.stripped) {
      events[t.before].title = t.stripped->title;
      events[t.before].text1 = t.stripped->text1;
      events[t.before].level = t.stripped->level;
    }
    events[t.record].kind.clear();
  };
  for (NewTitle& t : titles)
    if (t.left) leaveOut(t);
  // Round by round, until no new title repaints: those that do take their
  // next seed, or are left out when none remains or the rounds are spent.
  for (int round = 0;; ++round) {
    const std::vector<std::size_t> order = DateOrder(events);
    std::vector<RegionEvent> played;
    std::vector<std::size_t> position(events.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
      position[order[k]] = k;
      played.push_back(events[order[k]]);
    }
    const std::vector<long> pixels = changed(played);
    bool repainted = false;
    for (auto t = titles.rbegin(); t != titles.rend(); ++t) {
      if (t->left) continue;
      const long p = pixels[position[t->record]];
      if (p <= MostRepainted(t->seeds[t->seed])) continue;
      t->least = t->least < 0 ? p : std::min(t->least, p);
      repainted = true;
      if (round + 1 < kSeedRounds && ++t->seed < t->seeds.size()) {
        TakeSeed(events[t->record], t->seeds[t->seed]);
      } else {
        t->left = true;
        leaveOut(*t);
      }
    }
    if (!repainted) break;
  }
  return std::count_if(titles.begin(), titles.end(), [](const NewTitle& t) { return t.left; });
}

}  // namespace

std::string ApplyNameChanges(const PoliticalMap& pm, const PolityTable& names, std::vector<RegionEvent>& events,
                             const FillPixelCounter& changed) {
  Counts counts;
  std::vector<NewTitle> titles;
  const std::size_t original = events.size();
  for (std::size_t k = 0; k < original; ++k)
    if (ShowsName(events[k])) SplitRecord(pm, k, names, events, titles, counts);
  const long underLabels = TitlesUnderLabels(pm, events, titles);
  const long left = titles.empty() ? 0 : SeedNewTitles(events, titles, changed);
  std::string leftOut;
  for (const NewTitle& t : titles)
    if (t.left)
      leftOut += "  title left out: '" + events[t.record].title + "' from " + YearText(events[t.record].date) +
                 (t.least < 0 ? std::string(" (no fill of its polity is live then)")
                              : " (its seeds would change " + std::to_string(t.least) + " pixels or more)") +
                 "\n";
  std::erase_if(events, [](const RegionEvent& e) { return e.kind.empty(); });
  std::stable_sort(events.begin(), events.end(),
                   [](const RegionEvent& a, const RegionEvent& b) { return a.date < b.date; });
  std::string log;
  Appendf(log,
          "names: the polity table's changes inside records' lives split %ld titled fills (%ld of them left "
          "out: no seed that paints nothing), %ld labels and %ld Key lines, and end %ld records early; %ld titled "
          "fills added under labels whose polity's title stood on another piece; %ld labels and Key lines written "
          "with an older name renamed\n",
          counts.titles, left, counts.labels, counts.keys, counts.ended, underLabels, counts.restated);
  return log + leftOut;
}

}  // namespace temporama::import
