#include "shell/MapPicture.h"

#include <cmath>
#include <cstdio>

#include "script/DateText.h"
#include "shell/MapRemake.h"

namespace temporama {

std::string MapPictureFileName(const PlayerState& player) {
  const double date = player.CurrentDate;
  if (!player.ScriptRunning || !std::isfinite(date)) return "temporama.png";
  // The whole year, as the date label counts it: a BC year value counts
  // back from the end of its year, so -500.3 is in 500 BC.
  char year[32];
  std::snprintf(year, sizeof year, "%.0f", std::trunc(std::fabs(date)));
  return std::string("temporama-") + year + (date < 0 ? "BC" : "") + ".png";
}

std::string MapPictureCaption(const PlayerState& player) {
  return player.ScriptRunning ? DateText(player.CurrentDate) : std::string();
}

namespace {

std::string SizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

void SaveMapPicture(Atlas& atlas) {
  const PlayerState& p = atlas.state.player;
  const Surface& shown = atlas.MapSurface();
  std::vector<std::string> sizes = {"as on screen (" + SizeText(shown.Width(), shown.Height()) + ")"};
  // Twice the screen's lines, within what the atlas lays out; a larger map
  // is the run played again, so only a run has one.
  const int larger = 2 * shown.Height();
  const bool offerLarger = p.ScriptRunning && larger <= kLargestPictureHeight;
  if (offerLarger) sizes.push_back("twice as large, for printing (" + SizeText(2 * shown.Width(), larger) + ")");
  const std::optional<Ui::PictureFile> file = atlas.ui.AskPictureFile(MapPictureFileName(p), sizes);
  if (!file) return;
  if (file->size == 0 || !offerLarger) {
    atlas.ui.SaveFormImage(atlas.Form1(), file->path);
    return;
  }
  atlas.ui.SetPointer(Pointer::Hourglass);
  const std::unique_ptr<MapRemake> remake = RemakeMap(atlas, larger);
  atlas.ui.SetPointer(Pointer::Default);
  if (!remake) {
    atlas.ui.MessageBox("The map could not be made at " + SizeText(2 * shown.Width(), larger) +
                        ": the data files could not be read again. Save it as on screen instead.");
    return;
  }
  atlas.ui.SaveFormImage(remake->atlas.Form1(), file->path);
}

}  // namespace

bool KeepMapKey(Atlas& atlas, const std::string& key) {
  const PlayerState& p = atlas.state.player;
  Form& form = atlas.Form1();
  if (key == "Ctrl+S") {
    SaveMapPicture(atlas);
  } else if (key == "Ctrl+C") {
    atlas.ui.CopyFormImage(form);
  } else if (key == "Ctrl+P") {
    atlas.ui.PrintFormImage(form, MapPictureCaption(p));
  } else {
    return false;
  }
  return true;
}

}  // namespace temporama
