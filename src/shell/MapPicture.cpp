#include "shell/MapPicture.h"

#include <cmath>
#include <cstdio>

#include "script/DateText.h"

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

bool KeepMapKey(Atlas& atlas, const std::string& key) {
  const PlayerState& p = atlas.state.player;
  Form& form = atlas.Form1();
  if (key == "Ctrl+S") {
    atlas.ui.SaveFormImage(form, MapPictureFileName(p));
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
