#include "platform/FormPlacement.h"

namespace temporama {

int FormLeftInWindow(int windowWidth, int formWidth) {
  // An empty form has nothing to centre.
  if (formWidth <= 0 || windowWidth <= formWidth) return 0;
  return (windowWidth - formWidth) / 2;
}

}  // namespace temporama
