/*
 * Answers the where verb: which region a click on a latitude and longitude would open, at one date
 * or through the whole script. ParseWhereArgs turns the arguments into a WhereRequest, which needs
 * exactly one of --date and --history. RunWhere opens the data files in a HeadlessAtlas at the
 * requested screen height and maps the place to a pixel. It then either seeks to the date and
 * looks up the region there, or replays the script through PlaceHistory. Each result line comes
 * from RegionText, whose dates DayText writes as the text sources would.
 */
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "kit/Dates.h"
#include "kit/HeadlessPlay.h"
#include "kit/Places.h"
#include "kit/RenderArgs.h"
#include "kit/Verbs.h"
#include "shell/MainMenu.h"
#include "shell/PlaceHistory.h"

namespace temporama::kit {
namespace {

// height defaults to the same 1080 the help text names; date holds the file form of the date, and
// dateText holds the user's own text for the note on stderr.
struct WhereRequest {
  std::string dir;
  Place place;
  std::optional<double> date;
  std::string dateText;
  bool history = false;
  int height = 1080;
};

std::optional<WhereRequest> ParseWhereArgs(const VerbArgs& args, std::string& error) {
  WhereRequest r;
  bool hasPlace = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // An option with no value after it is not matched here and falls through to the last branch as
    // an unexpected argument.
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--date" && hasValue) {
      const std::string& text = args[++i];
      const auto parsed = ParseCommandLineDate(text);
      if (!parsed) {
        error = "--date: bad date '" + text + "' (e.g. 1453, 1453-05-29, 500 BC, -500)";
        return std::nullopt;
      }
      // Stored as the data files' date, so it can be passed to Seek and compared with the tick the
      // play ends on.
      r.date = ToFileDate(*parsed);
      r.dateText = text;
    } else if (args[i] == "--at" && hasValue) {
      std::string why;
      const auto place = ParseCommandLinePlace(args[++i], why);
      if (!place) {
        error = "--at: " + why;
        return std::nullopt;
      }
      r.place = *place;
      hasPlace = true;
    } else if (args[i] == "--history") {
      r.history = true;
    } else if (args[i] == "--height" && hasValue) {
      const std::string& text = args[++i];
      // The whole text must be digits within the render limits, so "1080px" fails because end
      // stops short of the text's end.
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), r.height);
      if (ec != std::errc() || end != text.data() + text.size() || r.height < kMinRenderHeight ||
          r.height > kMaxRenderHeight) {
        error = "--height: bad screen height '" + text + "': a whole number of pixels from " +
                std::to_string(kMinRenderHeight) + " to " + std::to_string(kMaxRenderHeight);
        return std::nullopt;
      }
    } else if (r.dir.empty() && args[i].rfind("--", 0) != 0) {
      r.dir = args[i];
    } else {
      error = "unexpected argument '" + args[i] + "' (see --help)";
      return std::nullopt;
    }
  }
  // history equal to having a date means both or neither was given, and either case is rejected.
  if (r.dir.empty() || !hasPlace || r.history == r.date.has_value()) {
    error = "expects DIR, --at \"LAT LON\" and either --date DATE or --history (see --help)";
    return std::nullopt;
  }
  return r;
}

// A date as the text sources write it. The event file stores an until date
// with a colour term added, which costs it its last bits: a value within a
// tenth of a day of a calendar day is shown as that day.
std::string DayText(double value) {
  // A result that does not begin with '=' is returned at once; one that does is tried as a
  // calendar day.
  const std::string exact = FormatDate(static_cast<float>(value));
  if (exact[0] != '=') return exact;
  const double magnitude = std::fabs(value);
  const double whole = std::floor(magnitude);
  // The year's fraction is read as a 372-day year of twelve 31-day months: a fraction of
  // 149.05/372 gives days 149.05 and index 149, within 0.1, so month 149/31+1 = 5 and day 149%31+1
  // = 26.
  const double days = (magnitude - whole) * 372;
  const long index = std::lround(days);
  // An index of 372 would round into the next year, so it keeps the exact form.
  if (std::fabs(days - static_cast<double>(index)) > 0.1 || index >= 372) return exact;
  const int year = static_cast<int>(whole);
  // After Christ the fraction counts days from 1 January, before Christ to 31 December.
  const long fromStart = value < 0 ? 371 - index : index;
  const int month = static_cast<int>(fromStart / 31) + 1, day = static_cast<int>(fromStart % 31) + 1;
  char text[40];
  std::snprintf(text, sizeof text, "%d-%02d-%02d%s", year, month, day, value < 0 ? " BC" : "");
  // The built text is kept only when ParseDate accepts it; otherwise the exact form is returned.
  return ParseDate(text) ? std::string(text) : exact;
}

// "TITLE<tab>FIRST<tab>LAST", or a dash for no region.
std::string RegionText(const RegionAtPoint& region) {
  // Record 0 stands for no region at the point.
  if (region.record == 0) return "-";
  return region.title + "\t" + DayText(region.from) + "\t" + DayText(region.until);
}

}  // namespace

int RunWhere(const VerbArgs& args) {
  if (WantsHelp(args)) {
    std::puts(
        "usage: temporama-data where DIR --at \"LAT LON\" --date DATE [--height H]\n"
        "       temporama-data where DIR --at \"LAT LON\" --history [--height H]\n"
        "Who ruled here? Plays the full script in DIR headlessly, as render does, on a\n"
        "screen H pixels high (default 1080), and looks up the region a click on the\n"
        "place LAT LON would open: \"41.01 28.98\" (degrees north and east, negative\n"
        "for south and west) or \"41.01N 28.98E\".\n"
        "With --date (e.g. 1453, 1453-05-29, 500 BC, -500) it plays until the clock\n"
        "reaches DATE and prints one line: the region's title, the date of its event\n"
        "and the date its mark ends, separated by tabs; a dash when a click there\n"
        "opens nothing. The map is that of the first tick at or after DATE, as the\n"
        "atlas shows DATE; stderr says which when it is a later one.\n"
        "With --history it plays the whole script once and prints who held the place\n"
        "through time, one line per change: the date of the first tick that shows it,\n"
        "then the region as above. A place is held by a live region shown in its\n"
        "colour there; where none is (land no region covers, or an old colour left\n"
        "after its region ended), the line has a dash, whatever a click would open.");
    return 0;
  }
  std::string error;
  const auto request = ParseWhereArgs(args, error);
  if (!request) return VerbError("where", error, 2);

  // Start messages are printed before Started is checked, so the reasons for a failed start still
  // reach stderr.
  HeadlessAtlas headless(request->dir, request->height);
  for (const std::string& m : headless.StartMessages()) std::fprintf(stderr, "where: message: %s\n", m.c_str());
  if (!headless.Started()) return VerbError("where", "the data files in " + request->dir + " could not be opened");
  Atlas& atlas = headless.GetAtlas();
  const auto pixel = PlacePixel(atlas, request->place.lat, request->place.lonWest);
  // A place off the map is a usage error with exit code 2, like bad arguments.
  if (!pixel) return VerbError("where", "--at: the place lies outside the map, which shows 80N to 60S", 2);

  if (request->history) {
    HideMainMenu(atlas);
    // Set to 1e9 so that, as the help text says, the history play runs the whole script.
    headless.GetUi().stopAt = 1e9;
    const std::vector<PlaceChange> changes = PlaceHistory(atlas, pixel->x, pixel->y);
    for (const PlaceChange& change : changes)
      std::printf("%s\t%s\n", FormatDate(static_cast<float>(change.date)).c_str(), RegionText(change.region).c_str());
    if (changes.empty())
      std::fprintf(stderr, "where: no region holds the place at any date (sea, or land no region covers)\n");
  } else {
    const PlayReport report = headless.Seek(kFullScriptStart, *request->date);
    // Compared as floats, the precision dates are formatted with, so a date that only differs in
    // lower bits counts as reached and gives no note.
    if (static_cast<float>(report.endDate) != static_cast<float>(*request->date))
      std::fprintf(stderr, "where: the map at %s, the first tick at or after %s\n",
                   FormatDate(static_cast<float>(report.endDate)).c_str(), request->dateText.c_str());
    std::printf("%s\n", RegionText(RegionAt(atlas, pixel->x, pixel->y)).c_str());
  }
  // Play messages go to stderr after the result, leaving stdout with only the answer lines.
  for (const std::string& m : headless.GetUi().messages) std::fprintf(stderr, "where: message: %s\n", m.c_str());
  return 0;
}

}  // namespace temporama::kit
