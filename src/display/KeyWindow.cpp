#include "display/KeyWindow.h"

#include <algorithm>
#include <cmath>

#include "atlas/MainForm.h"
#include "map/Palette.h"
#include "map/Projection.h"
#include "platform/FormPlacement.h"

namespace temporama {
namespace {

// Design sizes in twips.
constexpr int kLabelWidth = kKeyLabelWidth, kLineHeight = 255, kSwatchWidth = 255;
constexpr int kTwipsPerPixel = 15;
// The designed place over the map's left edge.
constexpr int kLeft = 90, kTop = 3735;
// Pixels between the form's right edge and a Key beside it.
constexpr int kGapBeside = 8;
// Room after the longest name before its swatch, in pixels.
constexpr int kNamePadding = 4;

// Twips of the design to pixels, for a Key `scale` times its designed size.
int Px(int twips, double scale = 1) { return RoundHalfEven(twips * scale / kTwipsPerPixel); }

// The Key's lettering, `scale` times its designed size.
Font KeyFont(double scale) {
  Font font = kSerifBold9;
  font.points *= scale;
  return font;
}

}  // namespace

Form& KeyForm(Atlas& atlas) {
  if (atlas.forms.Key) return *atlas.forms.Key;
  auto key = std::make_unique<Form>("Key");
  key->caption = "Key to map";
  key->controlBox = false;
  key->backColor = MakeRgb(0, 255, 255);
  key->left = Px(kLeft);
  key->top = Px(kTop);
  key->width = Px(kLabelWidth + kSwatchWidth + 100);
  key->height = Px(390);

  Control label;
  label.kind = ControlKind::Label;
  label.name = "State";
  label.transparent = true;
  label.foreColor = kBlack;
  label.font = kSerifBold9;
  label.width = Px(kLabelWidth);
  label.height = Px(kLineHeight);
  label.visible = false;
  key->Add(label);
  Control swatch;
  swatch.kind = ControlKind::Shape;
  swatch.name = "Mapcolor";
  swatch.shape = ShapeKind::Rectangle;
  swatch.filled = true;
  swatch.left = Px(kLabelWidth + 2);
  swatch.width = Px(kSwatchWidth);
  swatch.height = Px(kLineHeight);
  swatch.visible = false;
  key->Add(swatch);

  atlas.forms.Key = std::move(key);
  atlas.ui.AttachForm(*atlas.forms.Key);
  return *atlas.forms.Key;
}

KeyLayout LayOutKey(const TablesState& t, int labelWidth, bool oneColumn, const std::array<int, 13>* rows) {
  labelWidth = std::max(labelWidth, kLabelWidth);
  KeyLayout layout;
  int left = 0, used = 0, total = 0;
  bool second = false;
  for (int k = 0; k <= 12; ++k) {
    if (t.KeyColour[k] <= 0) continue;
    const int n = rows ? std::max(1, (*rows)[k]) : 1;
    if (!oneColumn && !second && used + n > 11) {
      second = true;
      left = labelWidth + kSwatchWidth + 4;
      used = 0;
    }
    KeyLinePlace line;
    line.slot = k;
    line.rows = n;
    line.labelTop = used * kLineHeight;
    line.labelLeft = left;
    line.swatchTop = line.labelTop;
    line.swatchLeft = left + labelWidth + 2;
    line.swatchHeight = n * kLineHeight;
    if (t.KeyColour[k] == 777) {
      line.circle = true;
      line.swatchHeight = 150;
      line.swatchTop = line.labelTop + 25;
    }
    used += n;
    total += n;
    layout.rows = std::max(layout.rows, used);
    layout.lines.push_back(line);
  }
  layout.width = left + labelWidth + kSwatchWidth + 100;
  layout.height =
      total > 10 && !oneColumn ? std::max(3206, layout.rows * kLineHeight + 390) : layout.rows * kLineHeight + 390;
  return layout;
}

std::string TwoLineKeyName(Ui& ui, const std::string& name, int width, double scale) {
  const Font font = KeyFont(scale);
  for (std::size_t i = name.size() - (name.empty() ? 0 : 1); i-- > 0;) {
    const char c = name[i];
    if (c != ' ' && c != '-') continue;
    const std::string first = name.substr(0, c == '-' ? i + 1 : i), rest = name.substr(i + 1);
    if (first.empty() || rest.empty() || ui.TextExtent(font, first).width > width) continue;
    // An earlier break would only make the second line longer.
    return ui.TextExtent(font, rest).width <= width ? first + "\n" + rest : std::string();
  }
  return {};
}

KeySpot PlaceKey(int screenWidth, int formWidth, int formHeight, int width, int height, double scale) {
  KeySpot spot{Px(kLeft, scale), Px(kTop, scale), false};
  if (width <= 0 || screenWidth - formWidth < width || spot.top + height > formHeight) return spot;
  // Beside the form's right edge, or flush with the screen's when the space
  // on the right is narrower than the Key: then it covers a strip of the
  // far east of the map, narrower than half the Key.
  const int room = screenWidth - FormLeftInWindow(screenWidth, formWidth) - formWidth;
  spot.left = formWidth + std::min(static_cast<int>(std::lround(kGapBeside * scale)), room - width);
  spot.beside = true;
  return spot;
}

void RefreshKey(Atlas& atlas, int mode) {
  if (mode == 0) return;
  Form& key = KeyForm(atlas);
  key.visible = false;
  for (int k = 0; k <= 12; ++k) {
    if (!key.Has("State", k)) continue;
    Control& swatch = key.Get("Mapcolor", k);
    swatch.shape = ShapeKind::Rectangle;
    swatch.height = Px(kLineHeight);
    key.Get("State", k).visible = false;
    swatch.visible = false;
  }
  key.caption = "Key";
  const TablesState& t = atlas.state.tables;
  // The Key grows with the other texts; its layout stays in the design's
  // twips, which `px` turns into pixels at that size.
  const double scale = atlas.state.display.TextScale;
  const Font font = KeyFont(scale);
  auto px = [scale](int twips) { return Px(twips, scale); };
  // The names' column is made as wide as the longest name in use, so none
  // is cut off.
  int longest = 0;
  for (int k = 0; k <= 12; ++k)
    if (t.KeyColour[k] > 0) longest = std::max(longest, atlas.ui.TextExtent(font, t.KeyName[k]).width);
  int labelWidth =
      std::max(kLabelWidth, static_cast<int>(std::ceil((longest + kNamePadding * scale) * kTwipsPerPixel / scale)));
  const Surface& form = atlas.Form1().surface;
  const KeyLayout column = LayOutKey(t, labelWidth, true);
  const KeySpot spot =
      PlaceKey(atlas.ui.ScreenWidth(), form.Width(), form.Height(), px(column.width), px(column.height), scale);
  std::array<std::string, 13> names;
  for (int k = 0; k <= 12; ++k) names[k] = t.KeyName[k];
  KeyLayout layout = column;
  if (!spot.beside) {
    // Over the map, in two columns as designed, at most half the form's
    // width, so that on a small screen the Key does not hide most of the
    // map and the captions. A name too long for its column takes two lines
    // while the columns have room for them, and is cut only beyond that.
    const int half = static_cast<int>(form.Width() * kTwipsPerPixel / (2 * scale));  // in the design's twips
    const int widest = (half - 2 * kSwatchWidth - 104) / 2;
    labelWidth = std::min(labelWidth, std::max(kLabelWidth, widest));
    const int room = px(labelWidth) - static_cast<int>(std::lround(kNamePadding * scale));
    std::array<int, 13> rows;
    rows.fill(1);
    for (int k = 0; k <= 12; ++k) {
      if (t.KeyColour[k] <= 0 || atlas.ui.TextExtent(font, names[k]).width <= room) continue;
      const std::string two = TwoLineKeyName(atlas.ui, names[k], room, scale);
      if (two.empty()) continue;
      names[k] = two;
      rows[k] = 2;
    }
    layout = LayOutKey(t, labelWidth, false, &rows);
    if (layout.rows > 11) {
      for (int k = 0; k <= 12; ++k) names[k] = t.KeyName[k];
      layout = LayOutKey(t, labelWidth);
    }
  }
  key.left = spot.left;
  key.top = spot.top;
  for (const KeyLinePlace& line : layout.lines) {
    Control& label = key.Create("State", line.slot);
    Control& swatch = key.Create("Mapcolor", line.slot);
    label.left = px(line.labelLeft);
    label.top = px(line.labelTop);
    label.width = px(labelWidth);
    label.height = px(line.rows * kLineHeight);
    label.font = font;
    label.caption = names[line.slot];
    swatch.left = px(line.swatchLeft);
    swatch.top = px(line.swatchTop);
    swatch.width = px(kSwatchWidth);
    swatch.height = px(line.swatchHeight);
    if (line.circle) {
      swatch.shape = ShapeKind::Circle;
      swatch.fillColor = PaletteColour(2);
    } else {
      swatch.shape = ShapeKind::Rectangle;
      swatch.fillColor = PaletteColour(t.KeyColour[line.slot]);
    }
    swatch.borderColor = swatch.fillColor;
    label.visible = true;
    swatch.visible = true;
  }
  key.width = px(layout.width);
  key.height = px(layout.height);
  key.visible = !layout.lines.empty();
}

void CloseKeyWindow(Atlas& atlas) {
  if (!atlas.forms.Key) return;
  atlas.ui.DetachForm(*atlas.forms.Key);
  atlas.forms.Key.reset();
}

}  // namespace temporama
