#include "display/Icons.h"

#include "datafiles/RecordLayout.h"
#include "display/EventDetail.h"
#include "map/Palette.h"

namespace temporama {

Rgb IconPixelColour(int number) { return number == 4 ? PaletteColour(12) : StandardColour(number); }

void DrawIcon(Atlas& atlas, int n, int index, int target) {
  const char* name = target == kIntoIconm ? "Iconm" : target == kIntoCurrent ? "Current" : "Anim";
  Form& f = atlas.Form1();
  if (!f.Has(name, target == kIntoCurrent ? 0 : index)) return;
  Control& box = f.Get(name, target == kIntoCurrent ? 0 : index);
  if (!box.pixels) return;
  Surface& pixels = *box.pixels;
  if (target == kIntoCurrent) pixels.FillAll(box.backColor);

  // The file is read at the first picture and kept until the run's files
  // are closed.
  RecordFile& file = atlas.files.IconFile;
  if (!file.IsOpen()) {
    file.SetPath(atlas.state.files.DataDir + "winicons.dat");
    if (!file.Open()) return;
  }
  const bool present = n >= 1 && file.Count() >= static_cast<std::int64_t>(n) * 128;
  if (present) {
    for (int r = 0; r < 128; ++r) {
      std::uint8_t record[2];
      file.Read(static_cast<std::int64_t>(n - 1) * 128 + 1 + r, record);
      const int v = GetI16(record);
      const int upper = v >= 0 ? v / 256 : -((-v + 255) / 256);  // floor(v / 256)
      const int lower = v - 256 * upper;
      const int x = r / 8, y = 2 * (r % 8);
      pixels.SetPixel(x, y, IconPixelColour(upper));
      pixels.SetPixel(x, y + 1, IconPixelColour(lower));
    }
  }
}

void ClickIcon(Atlas& atlas, int index) {
  if (index < 0 || index > 50) return;
  ShowEventDetail(atlas, atlas.state.tables.IconTable[kMarkerEvent][index], 1, 0);
}

}  // namespace temporama
