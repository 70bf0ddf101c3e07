/*
 * Builds a picture of what a form's window shows, by copying the surface and painting the visible
 * windowless controls over it in drawing order. Saves such a picture as a PNG through a temporary
 * file, or prints it scaled to fit a page above an optional caption.
 */
#include "platform/qt/FormPicture.h"

#include <QFont>
#include <QFontMetrics>
#include <QImageWriter>
#include <QPaintDevice>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>

#include "platform/qt/ControlPainter.h"

namespace temporama {

QImage FormPicture(const Form& form) {
  // A zero-sized surface gives a null image, which both SavePicturePng and PrintPicture refuse.
  if (form.surface.Width() <= 0 || form.surface.Height() <= 0) return QImage();
  QImage picture;
  CopySurface(form.surface, picture);
  if (picture.isNull()) return picture;  // no memory for it
  QPainter painter(&picture);
  // Later controls in the drawing order paint over earlier ones, as in the window.
  for (const Control* c : form.InDrawingOrder())
    if (c->visible && c->Windowless()) PaintWindowless(painter, *c);
  return picture;
}

bool SavePicturePng(const QImage& picture, const QString& path, QString* error) {
  if (picture.isNull()) {
    *error = QStringLiteral("there is no picture to save");
    return false;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    *error = file.errorString();
    return false;
  }
  QImageWriter writer(&file, "png");
  if (!writer.write(picture)) {
    *error = writer.errorString();
    // The temporary file is dropped, so the existing file at `path` is left untouched.
    file.cancelWriting();
    return false;
  }
  // Only here does the written file take the place of `path`.
  if (!file.commit()) {
    *error = file.errorString();
    return false;
  }
  return true;
}

bool PrintPicture(QPaintDevice& page, const QImage& picture, const QString& caption) {
  if (picture.isNull()) return false;
  QPainter painter;
  if (!painter.begin(&page)) return false;
  // Device pixels of the page (a printer's: of its printable area).
  const QRect area(0, 0, page.width(), page.height());
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(12);
  const QFontMetrics metrics(font, &page);
  // The caption's line, with half a line above and below it.
  const int captionHeight = caption.isEmpty() ? 0 : 2 * metrics.height();
  const QRect room = area.adjusted(0, 0, 0, -captionHeight);
  QSize size = picture.size();
  // A 600×800 picture in a 1000×1000 room becomes 750×1000, and `placed` starts (1000−750)/2 = 125
  // pixels from the left.
  size.scale(room.size(), Qt::KeepAspectRatio);
  const QRect placed(room.left() + (room.width() - size.width()) / 2, room.top(), size.width(), size.height());
  // Each pixel of the map becomes a sharp square: smoothing would blur the
  // borders and the lettering.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(placed, picture);
  if (!caption.isEmpty()) {
    painter.setFont(font);
    painter.setPen(Qt::black);
    // `placed.bottom()` is its last row, so the caption starts half a line below the picture.
    const QRect line(area.left(), placed.bottom() + 1 + metrics.height() / 2, area.width(), metrics.height());
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, caption);
  }
  // A failed `end` means the page output failed.
  return painter.end();
}

}  // namespace temporama
