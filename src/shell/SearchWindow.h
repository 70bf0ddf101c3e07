#pragma once
#include <string>

#include "atlas/Atlas.h"
#include "search/Search.h"

namespace temporama {

// The search window: a text box whose every change lists the best matches
// among the script's events, polities and towns (date, kind, title), as
// the user types. The index is built from the event, name and detail files
// when the window is first opened and kept for the life of the program.
void ShowSearchWindow(Atlas& atlas);

// True for the window's form.
bool IsSearchForm(const Atlas& atlas, const Form& form);

// The text box changed: the list shows the matches of its text.
void SearchTextChanged(Atlas& atlas);

// A click in the window: the result whose line was clicked, or for "Go to"
// (Enter) the line chosen in the list or else the first; nullptr otherwise
// (Close hides the window).
const SearchResult* SearchWindowClicked(Atlas& atlas, Control& control);

// Hides the window (its text and list stay for the next opening).
void HideSearchWindow(Atlas& atlas);

// One line of the list, its columns apart by tabs: "May 1453", "event",
// "Fall of Constantinople".
std::string SearchResultLine(const SearchResult& result);

// How many results the list shows.
constexpr std::size_t kSearchListLength = 50;

}  // namespace temporama
