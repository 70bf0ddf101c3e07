#include "platform/qt/QtFont.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace temporama {

int PixelSizeForPoints(double points) {
  if (!std::isfinite(points)) return 1;
  const double pixels = std::round(points * 96.0 / 72.0);
  return static_cast<int>(std::clamp(pixels, 1.0, 1000.0));
}

QFont ToQFont(const Font& font, double devicePixelsPerPixel) {
  QFont q;
  if (font.family == "Times New Roman") {
    q.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    q.setStyleHint(QFont::Serif);
  } else if (font.family == "MS Sans Serif" || font.family.empty()) {
    q.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    q.setStyleHint(QFont::SansSerif);
  } else {
    // A family we have no mapping for: ask for it by name, falling back to
    // the sans-serif used for the default font.
    q.setFamilies({ToQString(font.family), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    q.setStyleHint(QFont::SansSerif);
  }
  q.setPixelSize(PixelSizeForPoints(font.points / devicePixelsPerPixel));
  q.setBold(font.bold);
  q.setUnderline(font.underline);
  q.setItalic(font.italic);
  return q;
}

}  // namespace temporama
