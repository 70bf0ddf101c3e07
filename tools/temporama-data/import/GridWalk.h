#pragma once
#include <deque>

namespace temporama::import {

// A cell of a grid: column x, row y.
struct GridCell {
  int x = 0, y = 0;
};

// The importer's one breadth-first walk over a grid of `columns` x `rows`
// cells: takes the cells of `queue` in turn (the caller has marked them as
// reached) and offers each one's 4-neighbours inside the grid, in the order
// right, left, below, above, to enter(from, to), queueing those it accepts
// (it marks them). Before each cell `stop()` may end the walk early.
template <class Enter, class Stop>
void WalkBreadthFirst(std::deque<GridCell>& queue, int columns, int rows, Enter enter, Stop stop) {
  while (!queue.empty() && !stop()) {
    const GridCell c = queue.front();
    queue.pop_front();
    const GridCell next[4] = {{c.x + 1, c.y}, {c.x - 1, c.y}, {c.x, c.y + 1}, {c.x, c.y - 1}};
    for (const GridCell& n : next)
      if (n.x >= 0 && n.y >= 0 && n.x < columns && n.y < rows && enter(c, n)) queue.push_back(n);
  }
}

template <class Enter>
void WalkBreadthFirst(std::deque<GridCell>& queue, int columns, int rows, Enter enter) {
  WalkBreadthFirst(queue, columns, rows, enter, [] { return false; });
}

}  // namespace temporama::import
