#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "platform/Control.h"
#include "platform/Rgb.h"

namespace temporama {

// The Qt font for a model font: the families the forms were designed with
// mapped to metric-compatible free fonts, and the size converted from points
// to pixels at 96 dots per inch so that layouts do not follow the screen's
// DPI setting. `devicePixelsPerPixel` above 1 gives the font for a widget
// that Qt scales up that much (a form's pixels being the device's).
QFont ToQFont(const Font& font, double devicePixelsPerPixel = 1);

// The pixel size of a font of `points` at 96 dots per inch, at least 1.
int PixelSizeForPoints(double points);

inline QColor ToQColor(Rgb colour) { return QColor(Red(colour), Green(colour), Blue(colour)); }

// Model texts are UTF-8; invalid bytes show as replacement characters.
inline QString ToQString(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace temporama
