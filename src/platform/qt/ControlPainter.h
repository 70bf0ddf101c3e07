#pragma once
#include <QImage>
#include <QPainter>
#include <QRect>

#include "platform/Control.h"
#include "platform/Surface.h"

namespace temporama {

// Drawing of the windowless controls (labels, picture boxes, shapes and
// lines), which a form window paints itself over its surface in the form's
// drawing order. Positions are pixels of the form's client area.

// The pixels a control may change when painted, for partial repaints.
QRect PaintedArea(const Control& control);

// Whether two states of a windowless control paint the same, apart from
// the contents of a picture box's pixels (tracked by their generation).
bool SamePaint(const Control& a, const Control& b);

// Paints one windowless control; does nothing for a hidden control or one of
// another kind.
void PaintWindowless(QPainter& painter, const Control& control);

// Copies what a surface shows into `image`, resizing it to the surface.
void CopySurface(const Surface& surface, QImage& image);

}  // namespace temporama
