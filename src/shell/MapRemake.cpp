#include "shell/MapRemake.h"

#include <cmath>

#include "atlas/MainForm.h"
#include "map/Palette.h"
#include "script/ScriptSeeker.h"
#include "shell/MainMenu.h"
#include "shell/StartUp.h"

namespace temporama {

std::unique_ptr<MapRemake> RemakeMap(Atlas& running, int height) {
  const PlayerState& p = running.state.player;
  if (!p.ScriptRunning || height < 240 || height > 4320) return nullptr;
  auto remake = std::make_unique<MapRemake>(running.ui, height);
  Atlas& atlas = remake->atlas;
  if (!StartUp(atlas, running.state.files.DataDir)) return nullptr;
  // Names and the date keep their size against the map: the labels' fonts,
  // and the fixed sizes of those that do not size themselves, grow with it.
  const double scale = static_cast<double>(height) / running.MapSurface().Height();
  for (Control* c : atlas.Form1().All()) {
    if (c->kind != ControlKind::Label) continue;
    c->font.points *= scale;
    if (c->autoSize) {
      SetCaption(atlas.ui, *c, c->caption);
    } else {
      c->width = static_cast<int>(std::lround(c->width * scale));
      c->height = static_cast<int>(std::lround(c->height * scale));
    }
  }
  // The texts the layout sizes grow as the running window's do, by as much.
  atlas.state.display.TextScale = running.state.display.TextScale * scale;
  LayOutMainWindow(atlas);
  CheckDisplayColours(atlas);
  atlas.state.settings = running.state.settings;
  // The caption the run's opening caption names the map by.
  atlas.Form1().caption = running.Form1().caption;
  HideMainMenu(atlas);
  BuildMapForPeriod(atlas);
  ScriptSeeker seeker(atlas, p.StartDate, p.EndDate, p.DetailLevel);
  if (!seeker.Seek(p.CurrentDate)) return nullptr;
  // A quiet play shows no captions, and the date label comes with the
  // opening caption: it shows as it does on screen.
  atlas.Ctl("Datel").visible = running.Ctl("Datel").visible;
  return remake;
}

}  // namespace temporama
