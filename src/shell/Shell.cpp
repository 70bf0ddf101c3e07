#include "shell/Shell.h"

#include <algorithm>

#include "dialogs/Dialogs.h"
#include "display/Captions.h"
#include "display/EventDetail.h"
#include "display/Icons.h"
#include "display/MapClicks.h"
#include "display/ReadMore.h"
#include "display/Timeline.h"
#include "map/Palette.h"
#include "map/Projection.h"
#include "shell/DataLocation.h"
#include "shell/GoToDateWindow.h"
#include "shell/MainMenu.h"
#include "shell/MapPicture.h"
#include "shell/PlaceHistoryWindow.h"
#include "shell/SearchWindow.h"
#include "shell/StartUp.h"
#include "shell/TimeMoves.h"

namespace temporama {

bool Shell::StartUp(const std::string& dataDir) {
  atlas_.ui.SetInputHandler(this);
  return temporama::StartUp(atlas_, dataDir, &failure_);
}

bool Shell::StartUp() {
  const DataSearch search = FindDataDirectory();
  if (search.dir.empty()) {
    failure_ = DataNotFoundMessage(search);
    atlas_.ui.MessageBox(failure_);
    return false;
  }
  return StartUp(search.dir);
}

void Shell::ControlClicked(Form& form, Control& control) {
  if (&form == &atlas_.Form1()) return MainWindowClicked(control);
  if (IsPlaceHistoryForm(atlas_, form)) {
    if (const auto date = PlaceHistoryClicked(atlas_, control)) RequestGoToDate(atlas_, *date);
    return;
  }
  if (IsGoToDateForm(atlas_, form)) {
    // The box is gone once a date has been taken.
    if (const auto date = GoToDateClicked(atlas_, control)) GoTo(*date);
    return;
  }
  if (IsSearchForm(atlas_, form)) {
    // The window steps aside for the caption; Ctrl+F brings it back as it was.
    if (const SearchResult* chosen = SearchWindowClicked(atlas_, control)) {
      const SearchResult result = *chosen;
      HideSearchWindow(atlas_);
      GoTo(result.date, result.record);
    }
    return;
  }
  DialogControlClicked(atlas_, form, control);
}

void Shell::MainWindowClicked(Control& c) {
  const std::string& n = c.name;
  const bool running = atlas_.state.player.ScriptRunning;
  if (n == "Quit") {
    quit_ = true;
  } else if (n == "SearchButton") {
    ShowSearchWindow(atlas_);
  } else if (n == "Select_an_era") {
    ShowEraScreen(atlas_);
  } else if (n == "Cancelbutton" || n == "Label3") {
    HideEraList(atlas_);
    ShowMainMenu(atlas_);
  } else if (n == "StartsTitle") {
    if (!running) ChooseEra(atlas_);
  } else if (n == "Run_All") {
    if (!running) RunFullScript(atlas_);
  } else if (n == "Automode") {
    SwitchAutomaticMode(atlas_);
  } else if (n == "Optionbutton") {
    ShowOptions(atlas_);
  } else if (n == "Helpbutton") {
    ShowHelp(atlas_);
  } else if (n == "AboutTemb") {
    ShowAbout(atlas_, ProgramVersion());
  } else if (n == "StopButton") {
    StopScript(atlas_);
  } else if (n == "DB") {
    ClickDetailButton(atlas_);
  } else if (n == "Label1") {
    ClickCaptionTitle(atlas_, c.index);
  } else if (n == "Label2") {
    ClickCaptionLine(atlas_, c.index);
  } else if (n == "ReadMore") {
    ClickReadMore(atlas_, c.index);
  } else if (n == "Iconm" && running) {
    ClickIcon(atlas_, c.index);
  } else if (n == "State" && running) {
    ClickMapLabel(atlas_, c.index);
  } else if (n == "Timeline") {
    timelineDrag_ = true;
    TimelineMoved(atlas_.state.player.MouseX);
  } else if (n == "TimeBack") {
    RequestStepBack(atlas_);
  } else if (n == "TimePlay") {
    SettingsState& s = atlas_.state.settings;
    s.PlaySeconds = s.PlaySeconds > 0 ? 0 : PlaySpeeds()[static_cast<std::size_t>(s.PlaySpeed)];
    ShowPlayControls(atlas_);
  } else if (n == "TimeSpeed") {
    SettingsState& s = atlas_.state.settings;
    s.PlaySpeed = (s.PlaySpeed + 1) % static_cast<int>(PlaySpeeds().size());
    if (s.PlaySeconds > 0) s.PlaySeconds = PlaySpeeds()[static_cast<std::size_t>(s.PlaySpeed)];
    ShowPlayControls(atlas_);
  } else if (n == "TimeGoTo") {
    ShowGoToDate(atlas_);
  }
}

void Shell::GoTo(double date, int record) {
  if (atlas_.state.player.ScriptRunning) {
    RequestGoToEvent(atlas_, date, record);
  } else if (!atlas_.Ctl("Mapmake").visible) {
    RunFullScriptFrom(atlas_, date, record);
  }
}

void Shell::StartAtDate(double date) { RunFullScriptFrom(atlas_, date); }

bool Shell::StartAtEra(int era) { return StartEra(atlas_, era); }

void Shell::TimelineMoved(int x) {
  const Control& line = atlas_.Ctl("Timeline");
  const PlayerState& p = atlas_.state.player;
  if (!line.visible || !p.ScriptRunning) return;
  const double date = MainTimelineScale(atlas_).DateAt(x - line.left);
  // A date the current tick already stands for is no move.
  if (p.PreviousClock < date && date <= p.CurrentDate) return;
  RequestGoToDate(atlas_, date);
}

void Shell::FormClicked(Form& form, int x, int y) {
  if (&form != &atlas_.Form1()) return;
  timelineDrag_ = false;
  PointerMoved(form, x, y);
  // Towns and regions are looked up only while a run shows them.
  if (atlas_.state.player.ScriptRunning) ClickMap(atlas_);
}

void Shell::PointerMoved(Form& form, int x, int y) {
  if (&form != &atlas_.Form1()) return;
  atlas_.state.player.MouseX = x;
  atlas_.state.player.MouseY = y;
}

void Shell::PointerDragged(Form& form, int x, int y) {
  PointerMoved(form, x, y);
  if (&form == &atlas_.Form1() && timelineDrag_) TimelineMoved(x);
}

void Shell::FormRightClicked(Form& form, int x, int y) {
  if (&form == &atlas_.Form1()) PlaceHistoryAt(x, y);
}

void Shell::KeyPressed(Form& form, const std::string& key) {
  // Not from a dialog, which keeps the keyboard and mouse until it closes.
  if (key == "Ctrl+F" && !form.modal) return ShowSearchWindow(atlas_);
  if (&form == &atlas_.Form1() && KeepMapKey(atlas_, key)) return;
  if (&form == &atlas_.Form1()) MainWindowKeyPressed(key);
}

void Shell::MainWindowKeyPressed(const std::string& key) {
  if (key == "G" || key == "Ctrl+G") {
    if (!atlas_.Ctl("Mapmake").visible) ShowGoToDate(atlas_);
  } else if (atlas_.state.player.ScriptRunning) {
    RunKeyPressed(key);
  } else {
    MenuKeyPressed(key);
  }
}

// Keys of a run; the buttons they stand for act only while shown.
void Shell::RunKeyPressed(const std::string& key) {
  const auto shown = [&](const char* name) { return atlas_.Ctl(name).visible && atlas_.Ctl(name).enabled; };
  PlayerState& p = atlas_.state.player;
  if (key == "Right" || key == "Space" || key == "Return" || key == "Enter") {
    p.AwaitingClick = false;  // as a click on the map
    HideSecondCaption(atlas_);
  } else if (key == "Left") {
    RequestStepBack(atlas_);
  } else if (key == "PgUp" || key == "PgDown") {
    RequestEraStep(atlas_, key == "PgUp" ? -1 : 1);
  } else if (key == "Ctrl+Left" || key == "Ctrl+Right") {
    RequestCenturyStep(atlas_, key == "Ctrl+Left" ? -1 : 1);
  } else if (key == "Esc") {
    if (shown("StopButton")) StopScript(atlas_);
  } else if (key == "D") {
    if (shown("DB")) ClickDetailButton(atlas_);
  } else if (key == "P") {
    MainWindowClicked(atlas_.Ctl("TimePlay"));
  } else if (key == "H") {
    PlaceHistoryAt(p.MouseX, p.MouseY);
  }
}

// Keys of the main menu and the era list: each stands for a button.
void Shell::MenuKeyPressed(const std::string& key) {
  if (atlas_.Ctl("StartsTitle").visible) {
    Control& titles = atlas_.Ctl("StartsTitle");
    const int last = static_cast<int>(titles.items.size()) - 1;
    if (key == "Up" || key == "Down") {
      titles.selected = std::clamp(titles.selected + (key == "Up" ? -1 : 1), 0, std::max(last, 0));
    } else if (key == "Return" || key == "Enter") {
      if (titles.selected >= 0) ChooseEra(atlas_);
    } else if (key == "Esc") {
      MainWindowClicked(atlas_.Ctl("Cancelbutton"));
    }
    return;
  }
  if (!atlas_.Ctl("Run_All").visible) return;
  static const std::pair<const char*, const char*> kMenuKeys[] = {
      {"R", "Run_All"},     {"E", "Select_an_era"}, {"A", "Automode"}, {"O", "Optionbutton"},
      {"F1", "Helpbutton"}, {"Q", "Quit"},          {"B", "AboutTemb"}};
  for (const auto& [k, button] : kMenuKeys)
    if (key == k) return MainWindowClicked(atlas_.Ctl(button));
}

void Shell::PlaceHistoryAt(int x, int y) {
  const DisplayState& d = atlas_.state.display;
  if (!atlas_.state.player.ScriptRunning || x < 0 || y < 0 || x > d.MapWidth || y > d.MapHeight) return;
  ShowPlaceHistory(atlas_, x, y);
}

void Shell::TextChanged(Form& form, Control& control) {
  if (atlas_.forms.Options && &form == atlas_.forms.Options.get() && control.name == "Text1")
    OptionsTextChanged(atlas_);
  else if (IsSearchForm(atlas_, form) && control.name == "Ask")
    SearchTextChanged(atlas_);
}

void Shell::FormActivated(Form& form) {
  if (&form == &atlas_.Form1()) {
    CheckDisplayColours(atlas_);
  } else if (atlas_.forms.Options && &form == atlas_.forms.Options.get()) {
    OptionsActivated(atlas_);
  }
}

void Shell::CloseRequested(Form& form) {
  if (DialogCloseRequested(atlas_, form)) return;
  if (IsPlaceHistoryForm(atlas_, form) || IsSearchForm(atlas_, form)) {
    form.visible = false;
    return;
  }
  if (&form != &atlas_.Form1()) return;  // the Key window has no close box of its own
  // Closing the main window ends the program; a run in progress stops at
  // its next check and every wait ends.
  PlayerState& p = atlas_.state.player;
  p.Closing = true;
  p.StopRequested = 1;
  p.AwaitingClick = false;
  quit_ = true;
}

}  // namespace temporama
