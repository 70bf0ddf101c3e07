#include "display/Waits.h"

#include <cmath>

namespace temporama {

void YieldToUi(Atlas& atlas) {
  if (atlas.state.player.Seeking) {
    atlas.state.player.AwaitingClick = false;
    return;
  }
  atlas.ui.Yield();
}

long long DelayYields(const State& state, double divisor) {
  const double n = state.settings.DelayPeriod * state.display.LoopsPerSecond / divisor;
  if (!std::isfinite(n) || n < 1) return 0;
  return static_cast<long long>(std::floor(std::min(n, 1e12)));
}

// A wait also ends once the run is being stopped, so that a caption shown
// after Quit within the same tick does not ask for one more click.
void WaitForClick(Atlas& atlas) {
  PlayerState& p = atlas.state.player;
  p.AwaitingClick = true;
  while (p.AwaitingClick && p.StopRequested == 0) YieldToUi(atlas);
}

void WaitForCaptionClick(Atlas& atlas) {
  PlayerState& p = atlas.state.player;
  if (p.Seeking) return WaitForClick(atlas);
  p.AwaitingClick = true;
  const double& hold = atlas.state.settings.PlaySeconds;
  // The play may start, stop or change speed while the caption waits; its
  // hold counts from when it started.
  double playingSince = hold > 0 ? atlas.ui.Seconds() : -1;
  while (p.AwaitingClick && p.StopRequested == 0) {
    YieldToUi(atlas);
    if (!(hold > 0)) {
      playingSince = -1;
    } else if (playingSince < 0) {
      playingSince = atlas.ui.Seconds();
    } else if (atlas.ui.Seconds() - playingSince >= hold) {
      p.AwaitingClick = false;  // the play moves on as a click would
    }
  }
}

void WaitForClickOrDelay(Atlas& atlas, long long yields) {
  PlayerState& p = atlas.state.player;
  p.AwaitingClick = true;
  for (long long i = 0; i < yields && p.AwaitingClick && p.StopRequested == 0; ++i) YieldToUi(atlas);
}

void Pause(Atlas& atlas, long long yields) {
  const PlayerState& p = atlas.state.player;
  if (p.Seeking) return;
  for (long long i = 0; i < yields && p.StopRequested == 0; ++i) atlas.ui.Yield();
}

}  // namespace temporama
