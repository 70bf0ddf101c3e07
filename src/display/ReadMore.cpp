#include "display/ReadMore.h"

#include "atlas/MainForm.h"
#include "datafiles/EventSources.h"
#include "map/Projection.h"

namespace temporama {

void PlaceReadMore(Atlas& atlas, int record, int slot, bool textShown) {
  Control& more = atlas.Ctl("ReadMore", slot);
  const bool shown = textShown && atlas.files.Sources.Find(record) != nullptr;
  atlas.state.player.ReadMoreRecord[slot] = shown ? record : 0;
  more.visible = shown;
  if (!shown) return;
  const Control& title = atlas.Ctl("Label1", slot);
  SetCaption(atlas.ui, more, "Read more");
  more.left = title.left + title.width + RoundHalfEven(12 * atlas.state.display.TextScale);
  more.top = title.top + (title.height - more.height) / 2;
}

void HideReadMore(Atlas& atlas, int slot) {
  atlas.Ctl("ReadMore", slot).visible = false;
  atlas.state.player.ReadMoreRecord[slot] = 0;
}

void ClickReadMore(Atlas& atlas, int slot) {
  const std::string* source = atlas.files.Sources.Find(atlas.state.player.ReadMoreRecord[slot]);
  if (source == nullptr) return;
  const std::string url = ArticleUrl(*source);
  if (url.empty()) {
    atlas.ui.MessageBox("Read more in: " + *source);
  } else if (!atlas.ui.OpenUrl(url)) {
    atlas.ui.MessageBox("No web browser could be opened. To read more, look up \"" + *source +
                        "\" in an encyclopedia, or open " + url);
  }
}

}  // namespace temporama
