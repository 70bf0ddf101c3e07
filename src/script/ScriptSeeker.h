#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "atlas/Atlas.h"
#include "script/RunSnapshot.h"

namespace temporama {

// Goes to any date of a script run at once. A seek plays the script
// quietly (no yields, waits answered at once, the window system never
// asked) from the latest snapshot before the date, and ends where a normal
// play of the run stands when its clock has first reached the date: that
// tick's events played and its animations moved, the map showing the date.
// ContinueScript then plays on from there as the player does.
//
// Snapshots are taken as seeks play: at every era's start and after every
// few milliseconds of processor time of quiet play, so a later seek replays
// little. A pass over the whole run (TakeSnapshots) takes them all ahead of
// time.
// Snapshots hold only for the settings they were taken with; the seeker
// drops them when the settings that change what is drawn have changed.
class ScriptSeeker {
 public:
  // Made when the base map of the run has been drawn and before the run
  // starts: what the atlas shows now is the run's starting point.
  ScriptSeeker(Atlas& atlas, double start, double end, int detailLevel = 0);
  ScriptSeeker(const ScriptSeeker&) = delete;
  ScriptSeeker& operator=(const ScriptSeeker&) = delete;

  // Seeks to `date` (the run's end when later). False, with the atlas left
  // unchanged, when the date is not a number or the period cannot be played.
  bool Seek(double date);
  // Seeks to where a play stands just before the tick that first reaches
  // `date` plays its events: the tick before has been played and the clock
  // has moved on. PlayTickEvents then plays that tick as the player does,
  // with its captions. On the run's first tick the run is begun afresh.
  bool SeekToTickStart(double date);
  // Puts the atlas back as it was before the run (the base map drawn).
  void RestoreBeforeRun() { beforeRun_.Restore(atlas_); }
  // Plays the whole run quietly, taking every snapshot, and puts the atlas
  // back as it was.
  void TakeSnapshots();
  // Drops every snapshot but the run's starting point (when something the
  // snapshots depend on has changed, or to measure seeks without them).
  void ForgetSnapshots() { snapshots_.clear(); }

  std::size_t SnapshotCount() const { return snapshots_.size(); }
  std::size_t SnapshotBytes() const;
  // The clocks of the snapshots, earliest first.
  std::vector<double> SnapshotClocks() const;

 private:
  struct Kept {
    double previousClock;  // the clock of the tick before
    RunSnapshot snapshot;
  };
  // Settings that change what a play draws or leaves on screen.
  struct DrawingSettings {
    std::array<int, 18> displaySwitch{};
    std::array<int, 12> categoryMark{};
    bool automaticMode = false;
    bool operator==(const DrawingSettings&) const = default;
  };
  DrawingSettings CurrentSettings() const;
  void PlayQuietlyTo(double target);
  void Keep(double previousClock);

  Atlas& atlas_;
  double start_, end_;
  int detailLevel_;
  RunSnapshot beforeRun_;
  DrawingSettings settings_;
  std::vector<std::unique_ptr<Kept>> snapshots_;  // by clock
};

}  // namespace temporama
