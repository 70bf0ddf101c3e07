#include "atlas/MainForm.h"

#include <cmath>

namespace temporama {
Control MakeLabel(std::string name, int index, std::string caption, Font font, Rgb fore, Rgb back, bool transparent,
                  Align align, int left, int top, int width, int height) {
  Control c;
  c.kind = ControlKind::Label;
  c.name = std::move(name);
  c.index = index;
  c.caption = std::move(caption);
  c.font = std::move(font);
  c.foreColor = fore;
  c.backColor = back;
  c.transparent = transparent;
  c.align = align;
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  return c;
}

Control MakeButton(std::string name, int index, std::string caption, int left, int top, int width, int height,
                   Font font) {
  Control c;
  c.kind = ControlKind::Button;
  c.name = std::move(name);
  c.index = index;
  c.caption = std::move(caption);
  c.font = std::move(font);
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  return c;
}

Control MakePicture(std::string name, int width, int height, bool border) {
  Control c;
  c.kind = ControlKind::PictureBox;
  c.name = std::move(name);
  c.width = width;
  c.height = height;
  c.border = border;
  c.visible = false;
  c.backColor = kBlack;
  const int inside = border ? 2 : 0;
  c.pixels = std::make_shared<Surface>(width - inside, height - inside);
  return c;
}

Control MakeListBox(std::string name, int left, int top, int width, int height) {
  Control c = MakeTextBox(std::move(name), left, top, width, height);
  c.kind = ControlKind::ListBox;
  return c;
}

Control MakeTextBox(std::string name, int left, int top, int width, int height) {
  Control c;
  c.kind = ControlKind::TextBox;
  c.name = std::move(name);
  c.font = kSansBold8;
  c.backColor = kWhite;
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  return c;
}

void SetCaption(Ui& ui, Control& control, const std::string& text) {
  control.caption = text;
  if (control.kind == ControlKind::Label && control.autoSize) {
    const TextSize size = ui.TextExtent(control.font, text);
    const int frame = control.border ? 2 : 0;
    control.width = size.width + frame;
    control.height = size.height + frame;
  }
}

void DesignMainForm(Form& f) {
  f.caption = "TEMPORAMA - an interactive historical atlas";
  f.maximised = true;
  f.backColor = kBlack;
  const Rgb yellow = MakeRgb(255, 255, 0), white = kWhite, grey = MakeRgb(192, 192, 192);

  // Lowest in the stack: the map's own marks, then captions over them.
  Control state = MakeLabel("State", 0, "", kSerifBold9, yellow, kBlack, true, Align::Left, 0, 0, 0, 0);
  state.autoSize = true;
  state.halo = true;  // names lie on fills of every colour
  state.visible = false;
  f.Add(state);

  Control town;
  town.kind = ControlKind::Shape;
  town.name = "Town";
  town.shape = ShapeKind::Circle;
  town.width = town.height = 10;
  town.fillColor = MakeRgb(255, 128, 128);
  town.borderColor = kBlack;
  town.visible = false;
  f.Add(town);

  f.Add(MakePicture("Iconm", 18, 18, true));
  f.Add(MakePicture("Anim", 16, 16, false));
  f.Add(MakePicture("Current", 18, 18, true));

  Control line0;
  line0.kind = ControlKind::Line;
  line0.name = "Line1";
  line0.index = 0;
  line0.foreColor = white;
  line0.invert = true;
  line0.visible = false;
  f.Add(line0);
  Control line1 = line0;
  line1.index = 1;
  line1.foreColor = yellow;
  line1.invert = false;
  f.Add(line1);

  for (int slot = 0; slot < 2; ++slot) {
    Control title = MakeLabel("Label1", slot, "", kSansBoldItalic12, kBlack, slot == 0 ? white : grey, false,
                              Align::Centre, 0, 0, 0, 0);
    title.border = true;
    title.autoSize = true;
    title.visible = false;
    f.Add(title);
    const int heights[2][3] = {{20, 19, 27}, {20, 19, 20}};
    for (int k = 0; k < 3; ++k) {
      Control line =
          MakeLabel("Label2", 3 * slot + k, "", kSerifBold12, kBlack, slot == 0 ? yellow : MakeRgb(255, 0, 255), false,
                    Align::Centre, 0, 0, 582, heights[slot][k]);
      line.visible = false;
      f.Add(line);
    }
  }

  Control datel = MakeLabel("Datel", 0, "", kSansBoldItalic12, kBlack, yellow, false, Align::Centre, 0, 8, 137, 25);
  datel.border = true;
  datel.visible = false;
  f.Add(datel);

  // "Read more" beside a caption's title opens the event's source.
  Font link = kSansBoldItalic12;
  link.italic = false;
  link.underline = true;
  for (int slot = 0; slot < 2; ++slot) {
    Control more = MakeLabel("ReadMore", slot, "Read more", link, MakeRgb(0, 0, 160),
                             slot == 0 ? yellow : MakeRgb(255, 0, 255), false, Align::Left, 0, 0, 0, 0);
    more.autoSize = true;
    more.visible = false;
    f.Add(more);
  }

  Control db = MakeButton("DB", 0, "Detail", 0, 0, 41, 21);
  db.visible = false;
  f.Add(db);
  for (int i = 0; i < 2; ++i) {
    Control pic = MakeButton("Pic", i, "Photo", 0, 0, 41, 21);
    pic.visible = false;
    f.Add(pic);
  }

  // Main menu.
  Control title = MakeLabel("Temporama", 0, "Temporama", Font{"MS Sans Serif", 24, true, false}, MakeRgb(0, 255, 0),
                            kBlack, true, Align::Left, 24, 8, 0, 0);
  title.autoSize = true;
  f.Add(title);
  f.Add(MakeLabel("Tem2", 0, "A history of the world on a changing map", kSerifBold12, yellow, kBlack, true,
                  Align::Centre, 192, 24, 409, 25));
  Control intro = MakeLabel("IntroText", 0, "A Brief History of the World", kSansBold12, MakeRgb(255, 0, 0), white,
                            false, Align::Centre, 0, 0, 0, 0);
  intro.autoSize = true;
  f.Add(intro);
  Control label4 = MakeLabel("Label4", 0, "The story of the rise and fall of the great powers of world history",
                             kSansBold12, yellow, kBlack, true, Align::Centre, 0, 0, 0, 0);
  label4.autoSize = true;
  f.Add(label4);
  f.Add(MakeButton("AboutTemb", 0, "About TEMPORAMA", 0, 0, 121, 33));
  f.Add(MakeButton("SearchButton", 0, "Search", 0, 0, 121, 33));
  f.Add(MakeButton("Run_All", 0, "The Full Script", 0, 0, 113, 33));
  f.Add(MakeButton("Automode", 0, "Automatic mode", 0, 0, 129, 33));
  f.Add(MakeButton("Helpbutton", 0, "Help", 0, 0, 65, 33));
  f.Add(MakeButton("Select_an_era", 0, "Select an era", 0, 0, 113, 33));
  f.Add(MakeButton("Optionbutton", 0, "Options", 0, 0, 129, 33));
  f.Add(MakeButton("Quit", 0, "Quit", 0, 0, 65, 33));

  // Era screen, hidden until "Select an era".
  Control eraTitle = MakeLabel("Title", 0, "Starting points in world history", kSansBold8, kBlack, white, false,
                               Align::Centre, 216, 56, 377, 20);
  eraTitle.visible = false;
  f.Add(eraTitle);
  Control dates;
  dates.kind = ControlKind::ListBox;
  dates.name = "Startsdate";
  dates.font = kSansBold8;
  dates.foreColor = kBlack;
  dates.backColor = MakeRgb(255, 0, 0);
  dates.left = 216;
  dates.top = 80;
  dates.width = 65;
  dates.height = 340;
  dates.enabled = false;
  dates.visible = false;
  f.Add(dates);
  Control titles = dates;
  titles.name = "StartsTitle";
  titles.backColor = MakeRgb(0, 128, 0);
  titles.left = 280;
  titles.width = 313;
  titles.enabled = true;
  titles.z = 0;
  f.Add(titles);
  Control label3 =
      MakeLabel("Label3", 0, "Start the script at your selected era by pointing at its title and clicking the mouse.",
                kSerifBold12, kBlack, yellow, false, Align::Centre, 48, 88, 137, 105);
  label3.border = true;
  label3.wordWrap = true;
  label3.visible = false;
  f.Add(label3);
  Control cancel = MakeButton("Cancelbutton", 0, "Cancel", 88, 208, 65, 33);
  cancel.visible = false;
  f.Add(cancel);

  // Controls of a run.
  Control mapmake = MakeLabel("Mapmake", 0, "Constructing the map for your selected period .....", kSansBold12, kBlack,
                              grey, false, Align::Centre, 0, 224, 530, 33);
  mapmake.visible = false;
  f.Add(mapmake);
  Control stop = MakeButton("StopButton", 0, "Quit", 0, 0, 59, 22);
  stop.visible = false;
  f.Add(stop);
  Control copyr =
      MakeLabel("CopyR", 0, "TEMPORAMA  -  borders: historical-basemaps (GPL-3.0)  -  made with Natural Earth",
                kSansBold8, MakeRgb(255, 0, 255), MakeRgb(0, 0, 255), false, Align::Left, 0, 0, 0, 0);
  copyr.autoSize = true;
  copyr.visible = false;
  f.Add(copyr);

  f.Add(MakePicture("Picture1", 10, 14, false));
  PlaceEraScreen(f, 1.0);
}

void SizeTexts(Ui& ui, Form& f, double scale) {
  // Width and height 0: a label that sizes itself to its text. A place of
  // -1 is one start-up works out for the screen.
  struct Text {
    const char* name;
    int index;
    int left, top, width, height;
    double points;
  };
  static constexpr Text kDesign[] = {
      {"Label1", 0, -1, -1, 0, 0, 12},
      {"Label1", 1, -1, -1, 0, 0, 12},
      {"Label2", 0, -1, -1, 582, 20, 12},
      {"Label2", 1, -1, -1, 582, 19, 12},
      {"Label2", 2, -1, -1, 582, 27, 12},
      {"Label2", 3, -1, -1, 582, 20, 12},
      {"Label2", 4, -1, -1, 582, 19, 12},
      {"Label2", 5, -1, -1, 582, 20, 12},
      {"ReadMore", 0, -1, -1, 0, 0, 12},
      {"ReadMore", 1, -1, -1, 0, 0, 12},
      {"Datel", 0, -1, -1, 137, 25, 12},
      {"DB", 0, -1, -1, 41, 21, 8.25},
      {"Pic", 0, -1, -1, 41, 21, 8.25},
      {"Pic", 1, -1, -1, 41, 21, 8.25},
      {"Temporama", 0, 24, 8, 0, 0, 24},
      {"Tem2", 0, 192, 24, 409, 25, 12},
      {"IntroText", 0, -1, -1, 0, 0, 12},
      {"Label4", 0, -1, -1, 0, 0, 12},
      {"AboutTemb", 0, -1, -1, 121, 33, 8.25},
      {"SearchButton", 0, -1, -1, 121, 33, 8.25},
      {"Run_All", 0, -1, -1, 113, 33, 8.25},
      {"Automode", 0, -1, -1, 129, 33, 8.25},
      {"Helpbutton", 0, -1, -1, 65, 33, 8.25},
      {"Select_an_era", 0, -1, -1, 113, 33, 8.25},
      {"Optionbutton", 0, -1, -1, 129, 33, 8.25},
      {"Quit", 0, -1, -1, 65, 33, 8.25},
      {"Cancelbutton", 0, -1, -1, 65, 33, 8.25},
      {"Mapmake", 0, -1, -1, 530, 33, 12},
      {"StopButton", 0, -1, -1, 59, 22, 8.25},
      {"CopyR", 0, -1, -1, 0, 0, 8.25},
  };
  auto scaled = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
  for (const Text& d : kDesign) {
    Control* c = f.Find(d.name, d.index);
    if (!c) continue;
    c->font.points = d.points * scale;
    if (d.left >= 0) c->left = scaled(d.left);
    if (d.top >= 0) c->top = scaled(d.top);
    if (d.width > 0) {
      c->width = scaled(d.width);
      c->height = scaled(d.height);
    } else {
      SetCaption(ui, *c, c->caption);
    }
  }
  // The map's names: every member takes the lettering of the first.
  for (int i = 0; i <= f.HighestMember("State"); ++i) {
    if (Control* name = f.Find("State", i)) {
      name->font.points = 9 * scale;
      SetCaption(ui, *name, name->caption);
    }
  }
}

void ScaleForm(Ui& ui, Form& f, double scale) {
  if (scale == 1) return;  // the design as it is, measured once already
  auto scaled = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
  for (Control* c : f.All()) {
    c->left = scaled(c->left);
    c->top = scaled(c->top);
    c->width = scaled(c->width);
    c->height = scaled(c->height);
    c->font.points *= scale;
    SetCaption(ui, *c, c->caption);
  }
  f.left = scaled(f.left);
  f.top = scaled(f.top);
  f.width = scaled(f.width);
  f.height = scaled(f.height);
}

void PlaceEraScreen(Form& f, double scale) {
  struct Place {
    const char* name;
    int left, top, width, height;
    double points;
  };
  static constexpr Place kDesign[] = {{"Title", 216, 56, 377, 20, 8.25},
                                      {"Startsdate", 216, 80, 65, 340, 8.25},
                                      {"StartsTitle", 280, 80, 313, 340, 8.25},
                                      {"Label3", 48, 88, 137, 105, 12}};
  auto scaled = [scale](double v) { return static_cast<int>(std::lround(v * scale)); };
  for (const Place& d : kDesign) {
    Control& c = f.Get(d.name);
    c.left = scaled(d.left);
    c.top = scaled(d.top);
    c.width = scaled(d.width);
    c.height = scaled(d.height);
    c.font.points = d.points * scale;
  }
  // The lists share a border line, as designed, at every size.
  Control& dates = f.Get("Startsdate");
  dates.width = f.Get("StartsTitle").left + 1 - dates.left;
  Control& cancel = f.Get("Cancelbutton");
  constexpr int kCancelLeft = 88, kCancelTop = 208, kCancelWidth = 65;
  const double centre = (kCancelLeft + kCancelWidth / 2.0) * scale;  // the design's centre, grown
  cancel.left = static_cast<int>(std::lround(centre - cancel.width / 2.0));
  cancel.top = scaled(kCancelTop);
}

}  // namespace temporama
