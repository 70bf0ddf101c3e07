#include "platform/qt/ControlPainter.h"

#include <QPen>
#include <algorithm>

#include "platform/qt/QtFont.h"

namespace temporama {
namespace {

QRect Bounds(const Control& c) { return QRect(c.left, c.top, std::max(c.width, 0), std::max(c.height, 0)); }

// A one-pixel frame just inside `r`, painted pixel-exact.
void Frame(QPainter& p, const QRect& r, const QColor& colour) {
  if (r.isEmpty()) return;
  p.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
}

int AlignmentFlags(Align align) {
  switch (align) {
    case Align::Centre:
      return Qt::AlignHCenter;
    case Align::Right:
      return Qt::AlignRight;
    case Align::Left:
      break;
  }
  return Qt::AlignLeft;
}

// RGB32 wants the unused top byte set. Blocks of a fixed size let the
// compiler use vector instructions: a map is millions of pixels.
void SetOpaque(const Rgb* __restrict from, std::uint32_t* __restrict to, int count) {
  constexpr int kBlock = 16;
  int i = 0;
  for (; i + kBlock <= count; i += kBlock)
    for (int k = 0; k < kBlock; ++k) to[i + k] = from[i + k] | 0xFF000000u;
  for (; i < count; ++i) to[i] = from[i] | 0xFF000000u;
}

// The colour of a halo round text of `colour`: near-black round light text,
// white round dark text (by the text's luminance).
QColor HaloColour(Rgb colour) {
  const int luma = 299 * Red(colour) + 587 * Green(colour) + 114 * Blue(colour);
  return luma >= 128 * 1000 ? QColor(16, 16, 16) : QColor(Qt::white);
}

// How far a label's halo reaches past its glyphs: one pixel for the
// design's 12-pixel names, as much more as the lettering is larger.
int HaloReach(const Control& c) { return c.halo ? std::max(1, PixelSizeForPoints(c.font.points) / 12) : 0; }

void PaintLabel(QPainter& p, const Control& c) {
  const QRect r = Bounds(c);
  if (r.isEmpty()) return;
  // A halo may reach past the text, which fills its label.
  const int reach = HaloReach(c);
  p.setClipRect(r.adjusted(-reach, -reach, reach, reach), Qt::IntersectClip);
  if (!c.transparent) p.fillRect(r, ToQColor(c.backColor));
  QRect textArea = r;
  if (c.border) {
    Frame(p, r, Qt::black);
    textArea = r.adjusted(1, 1, -1, -1);
  }
  if (c.caption.empty()) return;
  p.setFont(ToQFont(c.font));
  p.setPen(ToQColor(c.foreColor));
  const int flags = AlignmentFlags(c.align) | Qt::AlignTop | (c.wordWrap ? Qt::TextWordWrap : 0);
  const QString text = ToQString(c.caption);
  if (c.halo) {
    // The text drawn at the neighbouring pixels first: an outline `reach`
    // pixels wide that keeps the glyphs' own hinted shapes.
    p.setPen(HaloColour(c.foreColor));
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if (dx != 0 || dy != 0) p.drawText(textArea.translated(dx, dy), flags, text);
    p.setPen(ToQColor(c.foreColor));
  }
  p.drawText(textArea, flags, text);
}

void PaintPicture(QPainter& p, const Control& c) {
  const QRect r = Bounds(c);
  if (r.isEmpty()) return;
  p.setClipRect(r, Qt::IntersectClip);
  QRect inside = r;
  if (c.border) {
    Frame(p, r, Qt::black);
    inside = r.adjusted(1, 1, -1, -1);
  }
  p.fillRect(inside, ToQColor(c.backColor));
  if (c.pixels && c.pixels->Width() > 0 && c.pixels->Height() > 0) {
    QImage image;
    CopySurface(*c.pixels, image);
    p.setClipRect(inside, Qt::IntersectClip);
    p.drawImage(inside.topLeft(), image);
  }
}

void PaintShape(QPainter& p, const Control& c) {
  const QRect r = Bounds(c);
  if (r.isEmpty()) return;
  const QColor border = ToQColor(c.borderColor);
  if (c.shape == ShapeKind::Rectangle) {
    if (c.filled) p.fillRect(r, ToQColor(c.fillColor));
    Frame(p, r, border);
    return;
  }
  // A circle is as wide as the smaller side and centred in the control.
  const int d = std::min(r.width(), r.height());
  const QRectF circle(r.left() + (r.width() - d) / 2, r.top() + (r.height() - d) / 2, d, d);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(border, 1));
  p.setBrush(c.filled ? QBrush(ToQColor(c.fillColor)) : QBrush(Qt::NoBrush));
  p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
}

void PaintLine(QPainter& p, const Control& c) {
  p.setRenderHint(QPainter::Antialiasing, false);
  if (c.invert) {
    // White in difference mode turns every pixel into its inverse, so the
    // line shows on any background and costs nothing to take away.
    p.setCompositionMode(QPainter::CompositionMode_Difference);
    p.setPen(QPen(Qt::white, 1));
  } else {
    p.setPen(QPen(ToQColor(c.foreColor), 1));
  }
  p.drawLine(c.x1, c.y1, c.x2, c.y2);
}

}  // namespace

QRect PaintedArea(const Control& c) {
  QRect r = c.kind == ControlKind::Line ? QRect(QPoint(c.x1, c.y1), QPoint(c.x2, c.y2)).normalized() : Bounds(c);
  // One pixel of slack for antialiased edges and line ends, more for a
  // wider halo.
  const int slack = std::max(1, HaloReach(c));
  return r.adjusted(-slack, -slack, slack, slack);
}

bool SamePaint(const Control& a, const Control& b) {
  if (a.visible != b.visible || a.kind != b.kind || a.z != b.z) return false;
  if (!a.visible) return true;  // a hidden control paints nothing either way
  if (a.left != b.left || a.top != b.top || a.width != b.width || a.height != b.height) return false;
  switch (a.kind) {
    case ControlKind::Label:
      return a.caption == b.caption && a.font == b.font && a.foreColor == b.foreColor && a.backColor == b.backColor &&
             a.transparent == b.transparent && a.border == b.border && a.align == b.align && a.wordWrap == b.wordWrap &&
             a.halo == b.halo;
    case ControlKind::PictureBox:
      return a.border == b.border && a.backColor == b.backColor && a.pixels == b.pixels;
    case ControlKind::Shape:
      return a.shape == b.shape && a.filled == b.filled && a.fillColor == b.fillColor && a.borderColor == b.borderColor;
    case ControlKind::Line:
      return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.invert == b.invert &&
             a.foreColor == b.foreColor;
    default:
      return true;
  }
}

void PaintWindowless(QPainter& painter, const Control& c) {
  if (!c.visible || !c.Windowless()) return;
  painter.save();
  switch (c.kind) {
    case ControlKind::Label:
      PaintLabel(painter, c);
      break;
    case ControlKind::PictureBox:
      PaintPicture(painter, c);
      break;
    case ControlKind::Shape:
      PaintShape(painter, c);
      break;
    case ControlKind::Line:
      PaintLine(painter, c);
      break;
    default:
      break;
  }
  painter.restore();
}

void CopySurface(const Surface& surface, QImage& image) {
  const int w = surface.Width(), h = surface.Height();
  if (image.width() != w || image.height() != h || image.format() != QImage::Format_RGB32)
    image = QImage(w, h, QImage::Format_RGB32);
  if (w == 0 || h == 0 || image.isNull()) return;  // null: no memory for it
  const std::vector<Rgb> pixels = surface.ShownPixels();
  const Rgb* from = pixels.data();
  for (int y = 0; y < h; ++y, from += w) SetOpaque(from, reinterpret_cast<std::uint32_t*>(image.scanLine(y)), w);
}

}  // namespace temporama
