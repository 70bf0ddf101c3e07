#include "shell/StartUp.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "atlas/MainForm.h"
#include "datafiles/Readers.h"
#include "map/Projection.h"
#include "shell/DataLocation.h"
#include "shell/EraList.h"

namespace temporama {

void SetDisplayDefaults(SettingsState& s) {
  for (int i = 1; i <= 17; ++i) s.DisplaySwitch[i] = kSwitchOn;
  for (int i : {1, 2, 5, 6, 7, 8}) s.CategoryMark[i] = 2;
  for (int i : {3, 4, 11}) s.CategoryMark[i] = 1;
}

void LayOutMainWindow(Atlas& atlas) {
  const double s = atlas.state.display.ScreenScale;
  const double w = atlas.state.display.MapWidth;
  const double k = atlas.state.display.TextScale;
  // Sizes first: the places below centre controls by their widths.
  SizeTexts(atlas.ui, atlas.Form1(), k);
  auto centreAt = [&](const char* name, double x, double top) {
    Control& c = atlas.Ctl(name);
    c.left = RoundHalfEven(x - c.width / 2.0);
    c.top = RoundHalfEven(top);
  };
  auto centreOnMap = [&](const char* name, double top) {
    Control& c = atlas.Ctl(name);
    c.left = RoundHalfEven((w - c.width) / 2);
    c.top = RoundHalfEven(top);
  };
  centreAt("AboutTemb", w / 7, 272 * s);
  atlas.Ctl("SearchButton").left = atlas.Ctl("AboutTemb").left;
  atlas.Ctl("SearchButton").top = RoundHalfEven(336 * s);
  centreAt("Run_All", 0.4 * w, 272 * s);
  atlas.Ctl("Select_an_era").left = atlas.Ctl("Run_All").left;
  atlas.Ctl("Select_an_era").top = RoundHalfEven(336 * s);
  centreAt("Automode", 0.67 * w, 272 * s);
  atlas.Ctl("Optionbutton").left = atlas.Ctl("Automode").left;
  atlas.Ctl("Optionbutton").top = RoundHalfEven(336 * s);
  centreAt("Quit", 0.9 * w, 336 * s);
  atlas.Ctl("Helpbutton").left = atlas.Ctl("Quit").left;
  atlas.Ctl("Helpbutton").top = RoundHalfEven(272 * s);
  centreOnMap("Datel", 8 * k);
  centreOnMap("Mapmake", 224 * k);
  atlas.Ctl("StopButton").left = RoundHalfEven(576 * s);
  atlas.Ctl("StopButton").top = RoundHalfEven(8 * s);
  // The era screen grows with a larger screen instead of staying a small
  // table in its top-left corner.
  if (s > 1) PlaceEraScreen(atlas.Form1(), s);
  centreOnMap("IntroText", 160 * s);
  centreOnMap("Label4", 216 * s);
  for (const char* name : {"Iconm", "Current"}) {
    atlas.Ctl(name).width = 18;
    atlas.Ctl(name).height = 18;
  }
  atlas.Ctl("Anim").width = 16;
  atlas.Ctl("Anim").height = 16;
}

double CalibrateSpeed(Ui& ui) {
  // Wait for the turn of a second without yielding, then count yields until
  // the next turn. Both loops are bounded so a clock that never moves cannot
  // hang start-up.
  const int start = ui.TimeOfDay();
  int noted = start;
  for (long long i = 0; i < 200'000'000 && noted == start; ++i) noted = ui.TimeOfDay();
  long long count = 0;
  for (;;) {
    ++count;
    ui.Yield();
    if (ui.TimeOfDay() != noted || count >= 100'000'000) break;
  }
  return static_cast<double>(count);
}

namespace {

// The data files of the set that `dir` lacks.
std::vector<std::string> MissingDataFiles(const std::string& dir) {
  std::vector<std::string> missing;
  for (const char* name : kDataFileNames) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(dir + name, ec)) missing.emplace_back(name);
  }
  return missing;
}

// The folder `dir` names for a message: the working directory when empty.
std::string FolderText(const std::string& dir) {
  std::error_code ec;
  if (!dir.empty()) return dir;
  const std::string working = std::filesystem::current_path(ec).string();
  return ec ? "the working directory" : working + "/";
}

}  // namespace

bool StartUp(Atlas& atlas, const std::string& dataDir, std::string* failure) {
  auto fail = [&](const std::string& message) {
    atlas.ui.MessageBox(message);
    if (failure) *failure = message;
    return false;
  };
  State& s = atlas.state;
  Form& form1 = atlas.Form1();
  DesignMainForm(form1);
  for (const char* name : {"Temporama", "IntroText", "Label4", "CopyR"})
    SetCaption(atlas.ui, atlas.Ctl(name), atlas.Ctl(name).caption);

  const int screenHeight = atlas.ui.ScreenHeight();
  const MapSize size = MapSizeFor(screenHeight);
  s.display.ScreenScale = size.scale;
  s.display.MapWidth = size.width;
  s.display.MapHeight = size.height;
  s.display.TextScale = std::max(1.0, screenHeight / 1080.0);
  // The drawing surface holds the map and its frame.
  form1.surface.Resize(size.surfaceWidth, screenHeight);
  LayOutMainWindow(atlas);
  s.display.SeaColour = StandardColour(9);
  s.settings.DelayPeriod = 100;
  s.display.LoopsPerSecond = CalibrateSpeed(atlas.ui);

  s.files.DataDir = dataDir;
  SetDisplayDefaults(s.settings);
  s.files.RecordsScrambled = true;
  DataFiles& f = atlas.files;
  const std::string& dir = s.files.DataDir;
  f.EventFile.SetPath(dir + s.files.EventFileName);
  f.NameFile.SetPath(dir + s.files.NameFileName);
  f.DetailFile.SetPath(dir + s.files.DetailFileName);
  // Every file of the set is looked for now, so that a missing one is told
  // once, naming its folder, rather than showing later as a map without
  // borders or icons, or as a message about something else.
  const std::vector<std::string> missing = MissingDataFiles(dir);
  if (!missing.empty()) {
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    return fail("File not found: " + names + " in the folder " + FolderText(dir) +
                "\nThe data set there is incomplete; build it again (in the source folder: cmake --build build "
                "--target data).");
  }
  for (RecordFile* file : {&f.EventFile, &f.NameFile, &f.DetailFile}) {
    if (!file->Open()) return fail("Cannot read " + file->Path() + " (in the folder " + FolderText(dir) + ").");
  }
  f.EventFile.ReadRecord(1, s.form1.FirstEvent);  // as stored: nothing restored
  // Optional: without it the captions simply offer no "Read more" link.
  f.Sources.Load(dir + EventSources::kFileName);

  s.view.ViewLatSpan = 140;
  s.view.ViewLonSpan = 360;
  s.view.ViewLeftLon = 180;
  s.view.ViewTopLat = 80;
  SetUpView(s.view);
  LoadEraList(atlas);
  s.form1.Activated = false;
  s.player.ScriptRunning = false;
  s.settings.AutomaticMode = false;
  SetDisplayDefaults(s.settings);
  s.tables.IconCount = 0;
  atlas.Ctl("CopyR").left = 0;
  atlas.Ctl("CopyR").top = 0;

  form1.visible = true;
  atlas.ui.AttachForm(form1);
  atlas.ui.Refresh();
  return true;
}

}  // namespace temporama
