#include "shell/MainMenu.h"

#include <cmath>
#include <string>

#include "display/KeyWindow.h"
#include "display/ReadMore.h"
#include "map/BaseMap.h"
#include "script/RegionFills.h"
#include "script/ScriptPlayer.h"
#include "shell/GoToDateWindow.h"
#include "shell/PlaceHistoryWindow.h"
#include "shell/TimeMoves.h"

namespace temporama {
namespace {
const char* const kMenuControls[] = {"Temporama",     "Tem2",         "IntroText", "Label4",
                                     "AboutTemb",     "Run_All",      "Automode",  "Helpbutton",
                                     "Select_an_era", "Optionbutton", "Quit",      "SearchButton"};
}

void ShowMainMenu(Atlas& atlas) {
  for (const char* name : kMenuControls) atlas.Ctl(name).visible = true;
}

void HideMainMenu(Atlas& atlas) {
  for (const char* name : kMenuControls) atlas.Ctl(name).visible = false;
}

void ShowEraScreen(Atlas& atlas) {
  HideMainMenu(atlas);
  for (const char* name : {"StartsTitle", "Startsdate", "Title", "Label3"}) atlas.Ctl(name).visible = true;
  atlas.Ctl("IntroText").visible = false;
  atlas.Ctl("Label4").visible = false;
  atlas.Ctl("Cancelbutton").visible = true;
}

void HideEraList(Atlas& atlas) {
  for (const char* name : {"Label3", "StartsTitle", "Startsdate", "Title", "Cancelbutton"})
    atlas.Ctl(name).visible = false;
  atlas.ui.Refresh();
}

void DrawBaseMap(Atlas& atlas) {
  atlas.MapSurface().Clear();
  BuildBaseMap(atlas);
  WaterLineList(atlas, 0);
  DrawWaterLines(atlas);
  WaterLineList(atlas, 2);
}

void BuildMapForPeriod(Atlas& atlas) {
  atlas.MapSurface().Clear();
  atlas.Ctl("Mapmake").visible = true;
  atlas.ui.Refresh();
  DrawBaseMap(atlas);
  atlas.Ctl("Mapmake").visible = false;
}

void EndScriptRun(Atlas& atlas) {
  Form& f = atlas.Form1();
  atlas.Ctl("StopButton").visible = false;
  for (auto [name, index] :
       {std::pair{"Line1", 0}, {"Line1", 1}, {"Label1", 0}, {"Label1", 1}, {"Datel", 0}, {"CopyR", 0}})
    atlas.Ctl(name, index).visible = false;
  for (int i = 0; i <= 5; ++i) atlas.Ctl("Label2", i).visible = false;
  for (int slot = 0; slot < 2; ++slot) HideReadMore(atlas, slot);
  CloseKeyWindow(atlas);
  ClosePlaceHistory(atlas);
  CloseGoToDate(atlas);
  f.DestroyMembersAbove0("State");
  for (int i = 1; i <= atlas.state.tables.IconCount; ++i) f.Destroy("Iconm", i);
  for (const char* name : {"Iconm", "Current", "Anim"}) atlas.Ctl(name).visible = false;
  // Town markers, animation pictures and the first map label that are still
  // shown are hidden too; the next run reuses them.
  for (int i = 0; i <= f.HighestMember("Town"); ++i)
    if (f.Has("Town", i)) f.Get("Town", i).visible = false;
  for (int i = 0; i <= f.HighestMember("Anim"); ++i)
    if (f.Has("Anim", i)) f.Get("Anim", i).visible = false;
  atlas.Ctl("State", 0).visible = false;
  atlas.Ctl("DB").visible = false;
  CloseRunFiles(atlas);
  atlas.MapSurface().Clear();
  atlas.ui.Refresh();
}

void RunScript(Atlas& atlas, double start, double end, int detailLevel) {
  BuildMapForPeriod(atlas);
  PlayRun(atlas, start, end, detailLevel);
  EndScriptRun(atlas);
  ShowMainMenu(atlas);
}

void RunFullScript(Atlas& atlas) {
  HideEraList(atlas);
  HideMainMenu(atlas);
  atlas.state.player.AwaitingClick = false;
  atlas.Form1().caption = "The World";
  atlas.state.player.StartDate = kFullScriptStart;
  atlas.state.player.EndDate = kScriptEnd;
  RunScript(atlas, atlas.state.player.StartDate, atlas.state.player.EndDate, 0);
}

void RunFullScriptFrom(Atlas& atlas, double date, int record) {
  atlas.state.player.PendingMove = {TimeMove::Kind::ToDate, date, false, record};
  RunFullScript(atlas);
}

bool StartEra(Atlas& atlas, int era) {
  Control& titles = atlas.Ctl("StartsTitle");
  if (era < 1 || era > static_cast<int>(titles.items.size()) || era > 22) return false;
  titles.selected = era - 1;
  ChooseEra(atlas);
  return true;
}

void ChooseEra(Atlas& atlas) {
  const int k = atlas.Ctl("StartsTitle").selected;
  if (k < 0 || k >= 22) {
    atlas.ui.MessageBox("None selected");
    return;
  }
  const double start = atlas.state.form1.EraStart[static_cast<std::size_t>(k) + 1];
  if (!std::isfinite(start)) {
    atlas.ui.MessageBox("history8.dat: record " + std::to_string(k + 1) + ": the era's start is not a date.");
    return;
  }
  atlas.Form1().caption = "The World";
  atlas.state.player.StartDate = start;
  HideMainMenu(atlas);
  HideEraList(atlas);
  RunScript(atlas, atlas.state.player.StartDate, kScriptEnd, 0);
}

void StopScript(Atlas& atlas) {
  PlayerState& p = atlas.state.player;
  p.StopRequested = 1;
  p.PendingMove = {};
  p.AwaitingClick = false;
  for (const char* name : {"StopButton", "Helpbutton", "Optionbutton"}) atlas.Ctl(name).visible = false;
  if (atlas.state.form1.FirstEvent.EventDate < -8000) RemoveIce(atlas);
}

void SwitchAutomaticMode(Atlas& atlas) {
  SettingsState& s = atlas.state.settings;
  Control& button = atlas.Ctl("Automode");
  if (s.AutomaticMode) {
    atlas.ui.MessageBox(
        "All scripts will now pause after each event. To advance through time you need to click on the map area.");
    button.caption = "Automode";
    s.AutomaticMode = false;
  } else {
    atlas.ui.MessageBox(
        "All scripts will now run automatically, delaying long enough for you to read the text. Clicking the mouse "
        "will advance on to the next event.");
    button.caption = "Normal mode";
    s.AutomaticMode = true;
  }
}

}  // namespace temporama
