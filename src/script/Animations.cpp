/*
 * Moves event icons across the map. There are at most 20 rows in AnimTable, and each row k drives
 * the "Anim" control of index k. StartAnimation fills a free row from the player's current event,
 * MoveAnimations places every running icon for the current date, and AnimationStepLimit shrinks
 * the player's date step so that no icon moves more than 2 pixels in one step. A row's state is 0
 * when free, 1 or 2 once started, 3 once its caption is shown, and 4 once it has been moved.
 */
#include "script/Animations.h"

#include <cmath>

#include "datafiles/Readers.h"
#include "display/Icons.h"
#include "display/Waits.h"
#include "map/AnimationPath.h"
#include "map/Projection.h"
#include "script/ScriptPlayer.h"

namespace temporama {
namespace {

bool InsideMap(const State& s, int x, int y) {
  // The limits are strict: with MapWidth 400, x must lie from 1 to 400.
  return 0 < x && x < s.display.MapWidth + 1 && 0 < y && y < s.display.MapHeight + 1;
}

// The caption of an animation is decided by its own record's category and
// level, not by whichever record the player read last.
void ShowAnimationText(Atlas& atlas, int record) {
  EventRecord own;
  ReadEventRecord(atlas.files.EventFile, record, own, atlas.state.files.RecordsScrambled);
  // A record with a kind but no category is captioned as nations at level 10.
  if (own.Kind > 0 && own.Category < 1) {
    own.Category = kCategoryNations;
    own.Level = 10;
  }
  ShowEventText(atlas, record, own);
}

}  // namespace

void StartAnimation(Atlas& atlas) {
  State& s = atlas.state;
  TablesState& t = s.tables;
  const EventRecord& e = s.player.CurEvent;
  int k = 0;
  while (k < 20 && t.AnimTable[k].state != 0) ++k;
  // When all 20 rows are busy, the event gets no animation.
  if (k == 20) return;

  PixelPoint from = ProjectPoint(s, e.Lat, e.Lon), to = ProjectPoint(s, e.Lat2, e.Lon2);
  int x0 = from.x - 8, y0 = from.y - 8, x1 = to.x - 8, y1 = to.y - 8;
  double t0 = e.EventDate, t1 = e.UntilDate;
  // When this returns true, the row stays free and nothing is shown.
  if (ClipAnimationPath(s, t0, t1, x0, x1, y0, y1)) return;

  // AnimTop only grows, so each control index above 0 is created once, the first time a row that
  // high is used.
  if (k > t.AnimTop) {
    t.AnimTop = k;
    if (k > 0) atlas.Form1().Create("Anim", k);
  }
  AnimRow& row = t.AnimTable[k];
  row.picture = e.IconNo;
  row.state = e.Kind == kKindMove ? 1 : 2;
  row.record = s.player.EventRecordNo;
  row.startDate = t0;
  row.endDate = t1;
  row.startX = x0;
  row.startY = y0;
  // The speeds are in pixels per date unit. Example: x0 100, x1 160, t0 1800, t1 1830 give an
  // xSpeed of 2.
  row.xSpeed = (x1 - x0) / (t1 - t0);
  row.ySpeed = (y1 - y0) / (t1 - t0);
  row.currentX = x0;
  row.currentY = y0;

  Control& picture = atlas.Ctl("Anim", k);
  picture.left = x0;
  picture.top = y0;
  DrawIcon(atlas, e.IconNo, k, kIntoAnim);
  // An animation whose start has passed shows at once, but its caption is skipped on the start
  // date itself.
  if (s.player.CurrentDate >= t0) {
    picture.visible = true;
    if (s.player.CurrentDate != s.player.StartDate) ShowAnimationText(atlas, row.record);
    row.state = 3;
  }
}

void MoveAnimations(Atlas& atlas) {
  State& s = atlas.state;
  TablesState& t = s.tables;
  const double now = s.player.CurrentDate;
  for (int k = 0; k <= t.AnimTop && k < 20; ++k) {
    AnimRow& row = t.AnimTable[k];
    if (row.state == 0) continue;
    Control& picture = atlas.Ctl("Anim", k);
    if (now > row.endDate) {
      row.state = 0;
      picture.visible = false;
    } else if (now >= row.startDate) {
      picture.visible = true;
      const double dt = now - row.startDate;
      // Rounds half up. Example: 100 + 2 × 2.25 = 104.5 gives 105.
      row.currentX = static_cast<int>(std::floor(row.startX + row.xSpeed * dt + 0.5));
      row.currentY = static_cast<int>(std::floor(row.startY + row.ySpeed * dt + 0.5));
      if (InsideMap(s, row.currentX, row.currentY) && row.state < 3) {
        ShowAnimationText(atlas, row.record);
        row.state = 3;
      }
    }
  }
  // The pause is worked out once, and it is spent once for each icon that is placed.
  const long long pause = DelayYields(s, 1000);
  for (int k = 0; k <= t.AnimTop && k < 20; ++k) {
    AnimRow& row = t.AnimTable[k];
    if (row.state <= 0 || row.startDate > now || !InsideMap(s, row.currentX, row.currentY)) continue;
    Control& picture = atlas.Ctl("Anim", k);
    picture.left = row.currentX;
    picture.top = row.currentY;
    row.state = 4;
    Pause(atlas, pause);
  }
}

double AnimationStepLimit(Atlas& atlas, double step) {
  State& s = atlas.state;
  TablesState& t = s.tables;
  const double now = s.player.CurrentDate;
  for (int k = 0; k <= t.AnimTop && k < 20; ++k) {
    const AnimRow& row = t.AnimTable[k];
    if (row.state == 0 || row.startDate > now + step) continue;
    if (std::fabs(step) * std::fabs(row.xSpeed) > 2) step = 1 / std::fabs(row.xSpeed);
    if (std::fabs(step) * std::fabs(row.ySpeed) > 2) step = 1 / std::fabs(row.ySpeed);
    if (now + step < row.startDate) step = row.startDate - now;
  }
  return step;
}

}  // namespace temporama
