#include "shell/SearchWindow.h"

#include <algorithm>

#include "atlas/MainForm.h"
#include "datafiles/Codepage.h"
#include "script/DateText.h"
#include "search/TextFold.h"

namespace temporama {
namespace {

// The form's outer size; the list fills it down to the Close button, above
// room for a window frame.
constexpr int kWidth = 440, kHeight = 470, kListTop = 62, kListHeight = kHeight - kListTop - 76;
const Rgb kPaper = MakeRgb(255, 255, 225);
const char* const kHint = "Type a name or a word of an event, a state or a town.";

Form& SearchForm(Atlas& atlas) {
  if (atlas.forms.Search) return *atlas.forms.Search;
  auto f = std::make_unique<Form>("Search");
  f->caption = "Search";
  f->backColor = kPaper;
  f->width = kWidth;
  f->height = kHeight;
  // Over the left of the map, below the credit line; the history of a
  // place opens on the right.
  f->left = 8;
  f->top = 40;
  f->takesKeyboard = true;
  // The text box comes first in the form's order of controls, which is the
  // order in which the window passes the keyboard on, so that typing goes
  // to it as soon as the window opens.
  f->Add(MakeTextBox("Ask", 8, 8, kWidth - 30, 21));
  f->Add(MakeLabel("Found", 0, kHint, kSansBold8, kBlack, kPaper, false, Align::Left, 8, 36, kWidth - 30, 20));
  f->Add(MakeListBox("Results", 8, kListTop, kWidth - 30, kListHeight));
  // Enter goes to the line chosen in the list, or to the first.
  Control go = MakeButton("Go", 0, "Go to", (kWidth - 14) / 2 - 84, kListTop + kListHeight + 8, 80, 25);
  go.defaultButton = true;
  go.enabled = false;
  f->Add(go);
  Control close = MakeButton("Close", 0, "Close", (kWidth - 14) / 2 + 4, kListTop + kListHeight + 8, 80, 25);
  close.cancelButton = true;
  f->Add(close);
  ScaleForm(atlas.ui, *f, atlas.state.display.TextScale);  // as large against the screen as the other texts
  // Higher up where the screen is too low for the whole window below the
  // credit line (at 480 lines).
  f->top = std::max(0, std::min(f->top, atlas.Form1().surface.Height() - f->height));
  atlas.forms.Search = std::move(f);
  atlas.ui.AttachForm(*atlas.forms.Search);
  return *atlas.forms.Search;
}

}  // namespace

std::string SearchResultLine(const SearchResult& result) {
  return DateText(result.date) + "\t" + SearchKindName(result.kind) + "\t" + Cp1252ToUtf8(result.title);
}

void ShowSearchWindow(Atlas& atlas) {
  if (!atlas.forms.SearchData) {
    atlas.ui.SetPointer(Pointer::Hourglass);
    const DataFiles& files = atlas.files;
    atlas.forms.SearchData = std::make_unique<SearchIndex>(
        SearchIndex::Build(files.EventFile, files.NameFile, files.DetailFile, atlas.state.files.RecordsScrambled));
    atlas.ui.SetPointer(Pointer::Default);
  }
  Form& f = SearchForm(atlas);
  f.visible = true;
  atlas.ui.Refresh();
}

bool IsSearchForm(const Atlas& atlas, const Form& form) {
  return atlas.forms.Search && &form == atlas.forms.Search.get();
}

void SearchTextChanged(Atlas& atlas) {
  if (!atlas.forms.Search || !atlas.forms.SearchData) return;
  Form& f = *atlas.forms.Search;
  const std::string& query = f.Get("Ask").caption;
  auto& results = atlas.forms.SearchResults;
  results = atlas.forms.SearchData->Find(query, kSearchListLength);
  Control& list = f.Get("Results");
  list.items.clear();
  list.selected = -1;
  for (const SearchResult& r : results) list.items.push_back(SearchResultLine(r));
  std::string found = kHint;
  if (!FoldedWordsUtf8(query).empty()) {
    if (results.empty())
      found = "Nothing found.";
    else if (results.size() == 1)
      found = "One found.";
    else if (results.size() < kSearchListLength)
      found = std::to_string(results.size()) + " found.";
    else
      found = "The best " + std::to_string(results.size()) + ".";
  }
  f.Get("Found").caption = found;
  f.Get("Go").enabled = !results.empty();
  atlas.ui.Refresh();
}

const SearchResult* SearchWindowClicked(Atlas& atlas, Control& control) {
  if (control.name == "Close") {
    HideSearchWindow(atlas);
    return nullptr;
  }
  const auto& results = atlas.forms.SearchResults;
  int line = -1;
  if (control.name == "Results") {
    line = control.selected;
  } else if (control.name == "Go" && atlas.forms.Search) {
    line = std::max(0, atlas.forms.Search->Get("Results").selected);
  }
  if (line < 0 || static_cast<std::size_t>(line) >= results.size()) return nullptr;
  return &results[static_cast<std::size_t>(line)];
}

void HideSearchWindow(Atlas& atlas) {
  if (!atlas.forms.Search) return;
  atlas.forms.Search->visible = false;
  atlas.ui.Refresh();
}

}  // namespace temporama
