#include "shell/TimeMoves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "datafiles/Readers.h"
#include "display/Timeline.h"
#include "script/DateText.h"
#include "script/ScriptPlayer.h"
#include "script/ScriptSeeker.h"

namespace temporama {

void RequestTimeMove(Atlas& atlas, const TimeMove& move) {
  PlayerState& p = atlas.state.player;
  if (!p.ScriptRunning || p.Closing || p.Seeking || p.StopRequested == 1 || move.kind == TimeMove::Kind::None) return;
  p.PendingMove = move;
  p.StopRequested = kStopForTimeMove;
  p.AwaitingClick = false;
}

void RequestGoToDate(Atlas& atlas, double date) {
  if (std::isfinite(date)) RequestTimeMove(atlas, {TimeMove::Kind::ToDate, date});
}

void RequestGoToEvent(Atlas& atlas, double date, int record) {
  if (std::isfinite(date)) RequestTimeMove(atlas, {TimeMove::Kind::ToDate, date, false, record});
}

void RequestStepBack(Atlas& atlas) {
  const PlayerState& p = atlas.state.player;
  RequestTimeMove(atlas, {TimeMove::Kind::PreviousCaption, 0, p.AwaitingClick && p.CaptionsThisTick > 0});
}

std::optional<double> EraStepTarget(const State& state, int direction) {
  const PlayerState& p = state.player;
  std::vector<double> starts = {kFullScriptStart};
  for (std::size_t e = 1; e < state.form1.EraStart.size(); ++e)
    if (std::isfinite(state.form1.EraStart[e])) starts.push_back(state.form1.EraStart[e]);
  std::sort(starts.begin(), starts.end());
  if (direction < 0) {
    // The current tick is the one an era start at or before the clock but
    // after the tick before lands on: back means an earlier tick.
    const auto before = std::upper_bound(starts.begin(), starts.end(), p.PreviousClock);
    if (before == starts.begin()) return std::nullopt;
    return *std::prev(before);
  }
  const auto after = std::upper_bound(starts.begin(), starts.end(), p.CurrentDate);
  if (after == starts.end() || *after > kScriptEnd) return std::nullopt;
  return *after;
}

void RequestEraStep(Atlas& atlas, int direction) {
  if (const auto target = EraStepTarget(atlas.state, direction)) RequestGoToDate(atlas, *target);
}

void RequestCenturyStep(Atlas& atlas, int direction) {
  const PlayerState& p = atlas.state.player;
  if (direction > 0 && p.CurrentDate >= p.EndDate) return;
  RequestGoToDate(atlas, std::clamp(p.CurrentDate + 100.0 * direction, kFullScriptStart, kScriptEnd));
}

DateCheck CheckScriptDate(const std::string& text) {
  const auto date = ParseDateText(text);
  if (!date)
    return {std::nullopt, "\"" + text + "\" is not a date. Write a date as 1453, 1453-05-29, 500 BC, -500 or 3.6m BC."};
  // 3,600,000 BC as typed lies a fraction of a year before the script's
  // first moment; it means the start.
  if (*date < kFullScriptStart - 1 || *date > kScriptEnd)
    return {std::nullopt, "The script runs from 3600000 BC to 1997: " + text + " is outside it."};
  return {std::clamp(*date, kFullScriptStart, kScriptEnd), ""};
}

namespace {

// Hears of every caption the text step shows while it lives, besides the
// hook already set, which it puts back at the end.
class CaptionWatch {
 public:
  CaptionWatch(Atlas& atlas, std::function<void(int)> seen) : atlas_(atlas), before_(atlas.observers.captionShown) {
    atlas.observers.captionShown = [this, seen = std::move(seen)](int record) {
      seen(record);
      if (before_) before_(record);
    };
  }
  ~CaptionWatch() { atlas_.observers.captionShown = before_; }
  CaptionWatch(const CaptionWatch&) = delete;
  CaptionWatch& operator=(const CaptionWatch&) = delete;

 private:
  Atlas& atlas_;
  std::function<void(int)> before_;
};

// A caption the text step showed: the tick's clock and its number on the
// tick, in the order of play.
struct CaptionMark {
  double clock = 0;
  int nth = 0;
  auto Key() const { return std::tie(clock, nth); }
};

// The run being played and what a move needs: the seeker and the captions
// of the whole run.
class RunMoves {
 public:
  RunMoves(Atlas& atlas, double start, double end, int detailLevel)
      : atlas_(atlas), start_(start), end_(end), detailLevel_(detailLevel) {
    seeker_ = std::make_unique<ScriptSeeker>(atlas_, start_, end_, detailLevel_);
  }

  // Makes a move; true when the run goes on, the new tick's events played.
  bool Make(const TimeMove& move) {
    if (move.kind == TimeMove::Kind::ToDate) return ToDate(move.date, 0, move.record);
    return ToPreviousCaption(move.fromWaitingCaption);
  }

 private:
  // To the tick that first reaches `date`. With `quietUntilCaption` the
  // tick plays quietly up to that caption of it, which then waits: the map
  // as it stood just after that event. Without, the whole tick is played
  // and its captions are then shown one after the other over the map of
  // the date, as a normal play shows it once the tick is over.
  // With `firstRecord`, that event's caption is shown first (it is one of
  // the tick's events when `date` is its date).
  bool ToDate(double date, int quietUntilCaption, int firstRecord = 0) {
    PlayerState& p = atlas_.state.player;
    if (date < start_ && start_ > kFullScriptStart) {
      seeker_->RestoreBeforeRun();
      seeker_.reset();
      start_ = kFullScriptStart;
      seeker_ = std::make_unique<ScriptSeeker>(atlas_, start_, end_, detailLevel_);
      captions_.clear();
    }
    if (!seeker_->SeekToTickStart(std::clamp(date, start_, end_))) return false;
    ShowTimeControls(atlas_, true);
    // On the run's first tick the run has begun afresh and plays as usual.
    if (!std::isfinite(p.PreviousClock)) return PlayTickEvents(atlas_);
    if (quietUntilCaption > 0) {
      p.QuietUntilCaption = quietUntilCaption;
      p.Seeking = true;
      const bool goesOn = PlayTickEvents(atlas_);
      p.Seeking = false;
      p.QuietUntilCaption = 0;
      return goesOn;
    }
    std::vector<int> shown;
    bool played = false;
    {
      const CaptionWatch watch(atlas_, [&](int record) { shown.push_back(record); });
      p.Seeking = true;
      played = PlayTickEvents(atlas_);
      p.Seeking = false;
    }
    if (!played) return false;
    ShowTimelineDate(atlas_, true);
    p.CaptionsThisTick = 0;
    if (firstRecord > 0) {
      shown.erase(std::remove(shown.begin(), shown.end(), firstRecord), shown.end());
      shown.insert(shown.begin(), firstRecord);
    }
    for (int record : shown) {
      EventRecord event;
      ReadEventRecord(atlas_.files.EventFile, record, event, atlas_.state.files.RecordsScrambled);
      ShowEventText(atlas_, record, event);
      if (p.StopRequested != 0) return false;
    }
    return true;
  }

  bool ToPreviousCaption(bool fromWaitingCaption) {
    const PlayerState& p = atlas_.state.player;
    const CaptionMark now{p.CurrentDate, p.CaptionsThisTick};
    const std::vector<CaptionMark>& marks = Captions();
    // The last caption before the one waiting, or the last one shown.
    auto after = std::upper_bound(marks.begin(), marks.end(), now,
                                  [](const CaptionMark& a, const CaptionMark& b) { return a.Key() < b.Key(); });
    if (fromWaitingCaption && after != marks.begin() && std::prev(after)->Key() == now.Key()) --after;
    if (after == marks.begin()) return ToDate(start_, 0);
    const CaptionMark& to = *std::prev(after);
    return ToDate(to.clock, to.nth);
  }

  // Every caption of the run, from one quiet play of the whole run (again
  // when the settings that decide what is shown have changed).
  const std::vector<CaptionMark>& Captions() {
    const SettingsState& s = atlas_.state.settings;
    const auto settings = std::tie(s.DisplaySwitch, s.CategoryMark, s.AutomaticMode);
    if (!captions_.empty() && captionSettings_ == settings) return captions_;
    captions_.clear();
    captionSettings_ = settings;
    const PlayerState& p = atlas_.state.player;
    const CaptionWatch watch(atlas_, [&](int) { captions_.push_back({p.CurrentDate, p.CaptionsThisTick}); });
    seeker_->ForgetSnapshots();
    seeker_->Seek(end_);
    return captions_;
  }

  Atlas& atlas_;
  double start_, end_;
  int detailLevel_;
  std::unique_ptr<ScriptSeeker> seeker_;
  std::vector<CaptionMark> captions_;
  std::tuple<std::array<int, 18>, std::array<int, 12>, bool> captionSettings_;
};

}  // namespace

void PlayRun(Atlas& atlas, double start, double end, int detailLevel) {
  PlayerState& p = atlas.state.player;
  // A move asked before the run (a start at a date) is taken out first:
  // the run's starting point must not hold it.
  TimeMove move = std::exchange(p.PendingMove, TimeMove{});
  if (p.StopRequested == kStopForTimeMove) p.StopRequested = 0;
  ShowTimeControls(atlas, true);
  RunMoves run(atlas, start, end, detailLevel);
  bool playing = false;
  if (move.kind == TimeMove::Kind::None) playing = BeginScript(atlas, start, end, detailLevel) && PlayTickEvents(atlas);
  for (;;) {
    if (move.kind != TimeMove::Kind::None) playing = run.Make(move);
    if (playing) ContinueScript(atlas);
    move = std::exchange(p.PendingMove, TimeMove{});
    if (move.kind == TimeMove::Kind::None || p.Closing || p.StopRequested == 1) break;
    p.StopRequested = 0;
  }
  // A run quit while a move showed its captions is over too.
  if (p.ScriptRunning) {
    CloseRunFiles(atlas);
    p.ScriptRunning = false;
  }
  ShowTimeControls(atlas, false);
}

}  // namespace temporama
