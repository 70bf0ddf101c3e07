#include "shell/PlaceHistoryWindow.h"

#include <cmath>
#include <cstdio>

#include "atlas/MainForm.h"
#include "script/DateText.h"

namespace temporama {
namespace {

// The form's outer size; the list fills it down to the Close button, above
// room for a window frame.
constexpr int kWidth = 340, kHeight = 430, kListTop = 40, kListHeight = kHeight - kListTop - 76;
const Rgb kPaper = MakeRgb(255, 255, 225);

// "41.0N 29.0E" for a map pixel.
std::string PlaceText(const State& state, int x, int y) {
  const ViewState& v = state.view;
  const double lat = v.EdgeNorth - (y + 0.5) * v.ViewLatSpan / state.display.MapHeight;
  const double lonWest = v.EdgeWest - (x + 0.5) * v.ViewLonSpan / state.display.MapWidth;
  char text[48];
  std::snprintf(text, sizeof text, "%.1f%c %.1f%c", std::fabs(lat), lat >= 0 ? 'N' : 'S', std::fabs(lonWest),
                lonWest > 0 ? 'W' : 'E');
  return text;
}

Form& HistoryForm(Atlas& atlas) {
  if (atlas.forms.PlaceHistory) return *atlas.forms.PlaceHistory;
  auto f = std::make_unique<Form>("PlaceHistory");
  f->backColor = kPaper;
  f->width = kWidth;
  f->height = kHeight;
  f->Add(MakeLabel("Place", 0, "", kSansBold8, kBlack, kPaper, false, Align::Left, 8, 6, kWidth - 30, 32));
  f->Get("Place").wordWrap = true;
  f->Add(MakeListBox("Changes", 8, kListTop, kWidth - 30, kListHeight));
  Control close = MakeButton("Close", 0, "Close", (kWidth - 14) / 2 - 40, kListTop + kListHeight + 8, 80, 25);
  close.cancelButton = true;
  f->Add(close);
  // As large against the screen as the other texts; beside the map's right
  // edge, below the credit line, away from the Key.
  const double k = atlas.state.display.TextScale;
  ScaleForm(atlas.ui, *f, k);
  f->left =
      std::max(0, static_cast<int>(atlas.state.display.MapWidth) - f->width - static_cast<int>(std::lround(8 * k)));
  f->top = static_cast<int>(std::lround(40 * k));
  atlas.forms.PlaceHistory = std::move(f);
  atlas.ui.AttachForm(*atlas.forms.PlaceHistory);
  return *atlas.forms.PlaceHistory;
}

}  // namespace

std::string PlaceHistoryLine(const PlaceChange& change) {
  const std::string who = change.region.record == 0 ? "(no region)" : change.region.title;
  return DateText(change.date) + "   " + who;
}

void ShowPlaceHistory(Atlas& atlas, int x, int y) {
  atlas.ui.SetPointer(Pointer::Hourglass);
  const std::vector<PlaceChange> changes = PlaceHistory(atlas, x, y);
  atlas.ui.SetPointer(Pointer::Default);
  Form& f = HistoryForm(atlas);
  const std::string place = PlaceText(atlas.state, x, y);
  f.caption = "History of " + place;
  Control& list = f.Get("Changes");
  list.items.clear();
  list.selected = -1;
  atlas.forms.PlaceHistoryDates.clear();
  for (const PlaceChange& change : changes) {
    // The holder at the run's date is the line shown selected.
    if (change.date <= atlas.state.player.CurrentDate) list.selected = static_cast<int>(list.items.size());
    list.items.push_back(PlaceHistoryLine(change));
    atlas.forms.PlaceHistoryDates.push_back(change.date);
  }
  f.Get("Place").caption = changes.empty() ? "No region has ever been found at " + place + "."
                                           : "Who held " + place + ": click a line to go to its date.";
  f.visible = true;
  atlas.ui.Refresh();
}

bool IsPlaceHistoryForm(const Atlas& atlas, const Form& form) {
  return atlas.forms.PlaceHistory && &form == atlas.forms.PlaceHistory.get();
}

std::optional<double> PlaceHistoryClicked(Atlas& atlas, Control& control) {
  if (control.name == "Close") {
    atlas.forms.PlaceHistory->visible = false;
    return std::nullopt;
  }
  const auto& dates = atlas.forms.PlaceHistoryDates;
  if (control.name != "Changes" || control.selected < 0 || static_cast<std::size_t>(control.selected) >= dates.size())
    return std::nullopt;
  return dates[static_cast<std::size_t>(control.selected)];
}

void ClosePlaceHistory(Atlas& atlas) {
  if (!atlas.forms.PlaceHistory) return;
  atlas.forms.PlaceHistory->visible = false;
  atlas.ui.DetachForm(*atlas.forms.PlaceHistory);
  atlas.forms.PlaceHistory.reset();
  atlas.forms.PlaceHistoryDates.clear();
}

}  // namespace temporama
