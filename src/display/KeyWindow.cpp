#include "display/KeyWindow.h"

#include "atlas/MainForm.h"
#include "map/Palette.h"
#include "map/Projection.h"

namespace temporama {
namespace {

// Design sizes in twips.
constexpr int kLabelWidth = 1800, kLineHeight = 255, kSwatchWidth = 255;
constexpr int kTwipsPerPixel = 15;

int Px(int twips) { return RoundHalfEven(static_cast<double>(twips) / kTwipsPerPixel); }

}  // namespace

Form& KeyForm(Atlas& atlas) {
  if (atlas.forms.Key) return *atlas.forms.Key;
  auto key = std::make_unique<Form>("Key");
  key->caption = "Key to map";
  key->controlBox = false;
  key->backColor = MakeRgb(0, 255, 255);
  key->left = Px(90);
  key->top = Px(3735);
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

KeyLayout LayOutKey(const TablesState& t) {
  KeyLayout layout;
  int left = 0, offset = 0, shown = 0;
  for (int k = 0; k <= 12; ++k) {
    if (t.KeyColour[k] <= 0) continue;
    if (shown == 11) {
      left = kLabelWidth + kSwatchWidth + 4;
      offset = 11 * kLineHeight;
    }
    ++shown;
    KeyLinePlace line;
    line.slot = k;
    line.labelTop = (shown - 1) * kLineHeight - offset;
    line.labelLeft = left;
    line.swatchTop = line.labelTop;
    line.swatchLeft = left + kLabelWidth + 2;
    if (t.KeyColour[k] == 777) {
      line.circle = true;
      line.swatchHeight = 150;
      line.swatchTop = line.labelTop + 25;
    }
    layout.lines.push_back(line);
  }
  layout.width = left + kLabelWidth + kSwatchWidth + 100;
  layout.height = shown > 10 ? 3206 : shown * kLineHeight + 390;
  return layout;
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
  const KeyLayout layout = LayOutKey(t);
  for (const KeyLinePlace& line : layout.lines) {
    Control& label = key.Create("State", line.slot);
    Control& swatch = key.Create("Mapcolor", line.slot);
    label.left = Px(line.labelLeft);
    label.top = Px(line.labelTop);
    label.caption = t.KeyName[line.slot];
    swatch.left = Px(line.swatchLeft);
    swatch.top = Px(line.swatchTop);
    swatch.height = Px(line.swatchHeight);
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
  key.width = Px(layout.width);
  key.height = Px(layout.height);
  key.visible = !layout.lines.empty();
}

void CloseKeyWindow(Atlas& atlas) {
  if (!atlas.forms.Key) return;
  atlas.ui.DetachForm(*atlas.forms.Key);
  atlas.forms.Key.reset();
}

}  // namespace temporama
