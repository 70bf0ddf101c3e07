#pragma once
#include <QImage>
#include <QString>

#include "platform/Form.h"

class QPaintDevice;

namespace temporama {

// What a form's window shows of its form, as a picture the size of the
// drawing surface: the surface with the windowless controls painted over it
// in drawing order, exactly as the window paints them. Real widgets (buttons,
// lists) are left out: they are for working the atlas, not part of the map.
// A null image for a form without a surface.
QImage FormPicture(const Form& form);

// Writes a picture as a PNG file. The file is replaced only once the whole
// picture has been written, so a failed write leaves an existing file as it
// was. False with the reason in `error`.
bool SavePicturePng(const QImage& picture, const QString& path, QString* error);

// Prints a picture on one page (a printer's printable area, or any paint
// device): as large as the page allows while keeping its shape, at the top
// and centred across, with `caption` (when not empty) centred under it in a
// 12-point font. False when the page could not be painted on (a printer's
// output file that cannot be written, a printer gone).
bool PrintPicture(QPaintDevice& page, const QImage& picture, const QString& caption);

}  // namespace temporama
