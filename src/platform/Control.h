#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Rgb.h"
#include "platform/Surface.h"

namespace temporama {

enum class ControlKind { Label, Button, ListBox, TextBox, CheckBox, PictureBox, Shape, Line };
enum class Align { Left, Centre, Right };
enum class ShapeKind { Rectangle, Circle };

// A font by family and size in points; backends map the families to fonts
// they have ("MS Sans Serif" to a sans-serif, "Times New Roman" to a serif)
// and convert points to pixels at 96 dots per inch.
struct Font {
  std::string family = "MS Sans Serif";
  double points = 8.25;
  bool bold = true;
  bool italic = false;
  bool underline = false;
  bool operator==(const Font&) const = default;
};

struct TextSize {
  int width = 0, height = 0;
};

// One control of a form: the properties the atlas reads and writes, kept in
// the core so that layout, hit-testing and tests do not depend on a toolkit.
// Positions and sizes are pixels of the form's client area.
struct Control {
  ControlKind kind = ControlKind::Label;
  std::string name;
  int index = 0;  // member number within a control array; 0 for single controls
  int z = 0;      // stacking order: higher is drawn over lower

  bool visible = true;
  bool enabled = true;
  int left = 0, top = 0, width = 0, height = 0;

  std::string caption;  // label, button and check box text; text box contents
  Font font;
  Rgb foreColor = kBlack;
  Rgb backColor = MakeRgb(192, 192, 192);
  bool transparent = false;  // label drawn without its background
  bool border = false;       // single fixed border
  Align align = Align::Left;
  bool autoSize = false;  // label that sizes itself to its caption
  bool wordWrap = false;
  // Label text outlined one pixel wide in a contrasting colour (dark round
  // light text, light round dark text), so that map names read on any fill.
  bool halo = false;

  // Shape.
  ShapeKind shape = ShapeKind::Rectangle;
  Rgb fillColor = kBlack;
  bool filled = true;
  Rgb borderColor = kBlack;

  // Line: end points in form pixels; drawn by inverting the pixels when set.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool invert = false;

  // List box.
  std::vector<std::string> items;
  int selected = -1;

  // Check box.
  bool checked = false;

  // Button: pressed by Enter (default) or Escape (cancel) anywhere in its form.
  bool defaultButton = false;
  bool cancelButton = false;

  // Picture box: its own pixels, sized to the inside of its border.
  std::shared_ptr<Surface> pixels;

  bool Windowless() const {
    return kind == ControlKind::Label || kind == ControlKind::PictureBox || kind == ControlKind::Shape ||
           kind == ControlKind::Line;
  }
  bool Contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
};

}  // namespace temporama
