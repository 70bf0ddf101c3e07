#include "script/ScriptSeeker.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "script/ScriptPlayer.h"

namespace temporama {
namespace {

// Processor time of quiet play between two snapshots: a seek replays at
// most about this much beyond the snapshot it starts from. Processor time,
// not the wall clock, so that other work on the machine does not multiply
// the snapshots.
constexpr std::clock_t kPlayPerSnapshot = 4 * CLOCKS_PER_SEC / 1000;

// Marks the player as seeking for the life of the object.
class SeekingScope {
 public:
  explicit SeekingScope(PlayerState& p) : p_(p), was_(p.Seeking) { p_.Seeking = true; }
  ~SeekingScope() { p_.Seeking = was_; }
  SeekingScope(const SeekingScope&) = delete;
  SeekingScope& operator=(const SeekingScope&) = delete;

 private:
  PlayerState& p_;
  bool was_;
};

}  // namespace

ScriptSeeker::ScriptSeeker(Atlas& atlas, double start, double end, int detailLevel)
    : atlas_(atlas),
      start_(start),
      end_(end),
      detailLevel_(detailLevel),
      beforeRun_(atlas),
      settings_(CurrentSettings()) {}

ScriptSeeker::DrawingSettings ScriptSeeker::CurrentSettings() const {
  const SettingsState& s = atlas_.state.settings;
  return {s.DisplaySwitch, s.CategoryMark, s.AutomaticMode};
}

bool ScriptSeeker::Seek(double date) {
  if (std::isnan(date) || !std::isfinite(start_) || !std::isfinite(end_)) return false;
  if (CurrentSettings() != settings_) {
    ForgetSnapshots();
    settings_ = CurrentSettings();
  }
  const double target = std::min(date, end_);
  SeekingScope seeking(atlas_.state.player);

  // The first snapshot at or after the target is the answer itself when the
  // tick before it was still short of the target; else play on from the
  // one before it, or from the run's start.
  const auto after = std::partition_point(snapshots_.begin(), snapshots_.end(),
                                          [&](const auto& k) { return k->snapshot.Clock() < target; });
  if (after != snapshots_.end() && (*after)->previousClock < target) {
    (*after)->snapshot.Restore(atlas_);
    return true;
  }
  double previousClock = -std::numeric_limits<double>::infinity();
  if (after != snapshots_.begin()) {
    const Kept& from = **std::prev(after);
    from.snapshot.Restore(atlas_);
  } else {
    beforeRun_.Restore(atlas_);
    if (!BeginScript(atlas_, start_, end_, detailLevel_)) {
      beforeRun_.Restore(atlas_);
      return false;
    }
    if (!PlayTickEvents(atlas_)) return false;
    Keep(previousClock);  // the first tick brings the whole map up to the start
  }
  PlayQuietlyTo(target);
  return atlas_.state.player.ScriptRunning;
}

bool ScriptSeeker::SeekToTickStart(double date) {
  if (!Seek(date)) return false;
  PlayerState& p = atlas_.state.player;
  const double before = p.PreviousClock;
  if (!std::isfinite(before)) {
    beforeRun_.Restore(atlas_);
    return BeginScript(atlas_, start_, end_, detailLevel_);
  }
  if (!Seek(before)) return false;
  SeekingScope seeking(p);
  return FinishTick(atlas_);
}

void ScriptSeeker::PlayQuietlyTo(double target) {
  PlayerState& p = atlas_.state.player;
  const Control& eraTitles = atlas_.Ctl("StartsTitle");
  const auto& eraStart = atlas_.state.form1.EraStart;
  const std::size_t eras = std::min(eraTitles.items.size(), eraStart.size() - 1);
  std::clock_t lastKept = std::clock();
  while (p.ScriptRunning && p.CurrentDate < target) {
    const double previousClock = p.CurrentDate;
    if (!FinishTick(atlas_) || !PlayTickEvents(atlas_)) return;
    bool eraBegins = false;
    for (std::size_t e = 1; e <= eras; ++e)
      eraBegins = eraBegins || (previousClock < eraStart[e] && eraStart[e] <= p.CurrentDate);
    if (eraBegins || std::clock() - lastKept >= kPlayPerSnapshot) {
      Keep(previousClock);
      lastKept = std::clock();
    }
  }
}

void ScriptSeeker::Keep(double previousClock) {
  const double date = atlas_.state.player.CurrentDate;
  const auto at = std::partition_point(snapshots_.begin(), snapshots_.end(),
                                       [&](const auto& k) { return k->snapshot.Clock() < date; });
  if (at != snapshots_.end() && (*at)->snapshot.Clock() == date) return;
  snapshots_.insert(at, std::make_unique<Kept>(Kept{previousClock, RunSnapshot(atlas_)}));
}

void ScriptSeeker::TakeSnapshots() {
  const RunSnapshot now(atlas_);
  Seek(end_);
  now.Restore(atlas_);
}

std::size_t ScriptSeeker::SnapshotBytes() const {
  std::size_t bytes = beforeRun_.Bytes();
  for (const auto& k : snapshots_) bytes += k->snapshot.Bytes();
  return bytes;
}

std::vector<double> ScriptSeeker::SnapshotClocks() const {
  std::vector<double> clocks;
  for (const auto& k : snapshots_) clocks.push_back(k->snapshot.Clock());
  return clocks;
}

}  // namespace temporama
