#include "shell/Shell.h"

#include "dialogs/Dialogs.h"
#include "display/Captions.h"
#include "display/EventDetail.h"
#include "display/Icons.h"
#include "display/MapClicks.h"
#include "display/ReadMore.h"
#include "map/Palette.h"
#include "map/Projection.h"
#include "shell/DataLocation.h"
#include "shell/MainMenu.h"
#include "shell/MapPicture.h"
#include "shell/PlaceHistoryWindow.h"
#include "shell/SearchWindow.h"
#include "shell/StartUp.h"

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
    PlaceHistoryClicked(atlas_, control);
    return;
  }
  if (IsSearchForm(atlas_, form)) {
    SearchWindowClicked(atlas_, control);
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
  }
}

void Shell::FormClicked(Form& form, int x, int y) {
  if (&form != &atlas_.Form1()) return;
  PointerMoved(form, x, y);
  // Towns and regions are looked up only while a run shows them.
  if (atlas_.state.player.ScriptRunning) ClickMap(atlas_);
}

void Shell::PointerMoved(Form& form, int x, int y) {
  if (&form != &atlas_.Form1()) return;
  atlas_.state.player.MouseX = x;
  atlas_.state.player.MouseY = y;
}

void Shell::FormRightClicked(Form& form, int x, int y) {
  if (&form == &atlas_.Form1()) PlaceHistoryAt(x, y);
}

void Shell::KeyPressed(Form& form, const std::string& key) {
  // Not from a dialog, which keeps the keyboard and mouse until it closes.
  if (key == "Ctrl+F" && !form.modal) return ShowSearchWindow(atlas_);
  if (&form == &atlas_.Form1() && KeepMapKey(atlas_, key)) return;
  if (&form == &atlas_.Form1() && key == "H") PlaceHistoryAt(atlas_.state.player.MouseX, atlas_.state.player.MouseY);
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
