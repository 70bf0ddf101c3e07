#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "atlas/State.h"
#include "datafiles/EventSources.h"
#include "datafiles/RecordFile.h"
#include "datafiles/Records.h"
#include "platform/Form.h"
#include "platform/Ui.h"
#include "search/Search.h"

namespace temporama {

// The windows of the atlas. The main window lives as long as the program;
// the Key window is made for a run and destroyed at its end; the dialogs
// exist while they are shown.
struct Forms {
  Form Form1{"Form1"};
  std::unique_ptr<Form> Key;
  std::unique_ptr<Form> Options;
  std::unique_ptr<Form> HelpAt;
  std::unique_ptr<Form> AboutTem;
  // The history of a place, and the date of each line of its list.
  std::unique_ptr<Form> PlaceHistory;
  std::vector<double> PlaceHistoryDates;
  // The search window, the result of each line of its list, and the index
  // it searches (built when the window is first opened).
  std::unique_ptr<Form> Search;
  std::vector<SearchResult> SearchResults;
  std::unique_ptr<SearchIndex> SearchData;
  // The box that takes a date to go to.
  std::unique_ptr<Form> GoToDate;
};

// The data files by role. The event, name and detail files stay open for
// the life of the program; the others are opened and closed by their users.
struct DataFiles {
  RecordFile EventFile{"history1.dat", EventRecord::kLength};
  RecordFile NameFile{"history2.dat", NameRecord::kLength};
  RecordFile DetailFile{"history3.dat", DetailLine::kLength};
  RecordFile TrackFile{"history4.dat", TrackRecord::kLength};
  RecordFile WaterLineFile{"history5.dat", WaterLineRecord::kLength, RecordCountRule::RoundNearest};
  RecordFile CoastFile{"history6.dat", CoastRecord::kLength, RecordCountRule::RoundNearest};
  RecordFile SeaPointFile{"history7.dat", SeaPointRecord::kLength, RecordCountRule::RoundNearest};
  RecordFile StartPointsFile{"history8.dat", EraRecord::kLength};
  RecordFile IconFile{"winicons.dat", 2};
  // Where to read more about each event; empty when the side file is missing.
  EventSources Sources;
};

// Hooks through which a tool watching a headless play (the data checks)
// sees what the player does; the program leaves them unset.
struct PlayObservers {
  // A region fill on a later tick: the event, the pixels painted and its box.
  std::function<void(int record, std::size_t painted, int x1, int y1, int x2, int y2)> regionFilled;
  // The text step is about to show the caption of `record` and wait.
  std::function<void(int record)> captionShown;
  // A tick begins: the clock has moved on to CurrentDate and nothing of the
  // tick is played yet; the map shows every event up to the last tick.
  std::function<void()> tickStarting;
  // A tick's events and animations have been played: the map shows the
  // clock's date (where a seek to that date ends).
  std::function<void()> tickPlayed;
};

// Everything one running atlas works on: the shared state, its windows, its
// data files and the window system. Every operation of the atlas takes it
// by reference; there are no globals.
struct Atlas {
  explicit Atlas(Ui& windowSystem) : ui(windowSystem) {}
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  Ui& ui;
  State state;
  Forms forms;
  DataFiles files;
  PlayObservers observers;

  Form& Form1() { return forms.Form1; }
  Surface& MapSurface() { return forms.Form1.surface; }
  Control& Ctl(std::string_view name, int index = 0) { return forms.Form1.Get(name, index); }
};

}  // namespace temporama
