#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/FormWindow.h"
#include "platform/qt/QtFont.h"
#include "platform/qt/QtUi.h"
#include "qt/TestApplication.h"

namespace temporama {
namespace {

using test::App;

// Records every call with the state of the control at the time of the call,
// so that a test sees whether the model was updated before the handler ran.
class Recorder : public InputHandler {
 public:
  void ControlClicked(Form&, Control& c) override { events.push_back("click " + Describe(c)); }
  void FormClicked(Form&, int x, int y) override { events.push_back(At("form", x, y)); }
  void PointerMoved(Form&, int x, int y) override { events.push_back(At("move", x, y)); }
  void TextChanged(Form&, Control& c) override { events.push_back("text " + Describe(c)); }
  void KeyPressed(Form&, const std::string& key) override { events.push_back("key " + key); }
  void FormActivated(Form& f) override { events.push_back("activate " + f.Name()); }
  void CloseRequested(Form& f) override {
    events.push_back("close " + f.Name());
    if (onClose) onClose(f);
  }

  std::vector<std::string> events;
  std::function<void(Form&)> onClose;

  // Only the events of one kind ("click", "move" ...), in order.
  std::vector<std::string> Only(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.rfind(kind + " ", 0) == 0) out.push_back(e);
    return out;
  }

 private:
  static std::string At(const char* what, int x, int y) {
    return std::string(what) + " " + std::to_string(x) + "," + std::to_string(y);
  }
  static std::string Describe(const Control& c) {
    std::string s = c.name + "(" + std::to_string(c.index) + ")";
    switch (c.kind) {
      case ControlKind::ListBox:
        return s + " selected=" + std::to_string(c.selected);
      case ControlKind::CheckBox:
        return s + " checked=" + std::to_string(c.checked);
      case ControlKind::TextBox:
        return s + " text=" + c.caption;
      default:
        return s;
    }
  }
};

const Rgb kMapGreen = MakeRgb(10, 200, 30);
const Rgb kYellow = MakeRgb(255, 255, 0);
const Rgb kBlue = MakeRgb(0, 0, 255);
const Rgb kRed = MakeRgb(255, 0, 0);
const Rgb kGrey = MakeRgb(192, 192, 192);
Rgb Inverse(Rgb c) { return ~c & 0xFFFFFFu; }

Control Make(ControlKind kind, std::string name, int left, int top, int width, int height) {
  Control c;
  c.kind = kind;
  c.name = std::move(name);
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  return c;
}

// A 320 x 240 form with one control of every kind over a 240 x 100 surface
// painted in one colour. Windowless controls sit in the top 100 rows, real
// widgets below them, so that pixel checks and widget clicks do not meet.
class QtUiTest : public ::testing::Test {
 public:
  QtUiTest() : form("Test") {
    App();
    form.caption = "Test form";
    form.visible = true;
    form.left = 20;
    form.top = 30;
    form.width = 320;
    form.height = 240;
    form.backColor = kBlue;
    form.surface.Resize(240, 100);
    form.surface.FillAll(kMapGreen);

    Control under = Make(ControlKind::Label, "Title", 10, 10, 80, 20);
    under.caption = "A";
    under.backColor = kWhite;
    under.border = true;
    form.Add(under);
    Control over = Make(ControlKind::Label, "Top", 40, 15, 60, 20);
    over.backColor = kYellow;
    form.Add(over);

    Control picture = Make(ControlKind::PictureBox, "Pic", 150, 5, 12, 12);
    picture.border = true;
    picture.pixels = std::make_shared<Surface>(10, 10);
    picture.pixels->FillAll(kGrey);
    picture.pixels->SetPixel(0, 0, kRed);
    form.Add(picture);

    Control shape = Make(ControlKind::Shape, "Box", 200, 20, 20, 20);
    shape.fillColor = kBlue;
    shape.borderColor = kWhite;
    form.Add(shape);

    // A label the inverting line crosses, drawn under it.
    Control crossed = Make(ControlKind::Label, "Crossed", 130, 50, 40, 20);
    crossed.backColor = kWhite;
    form.Add(crossed);

    Control inverted = Make(ControlKind::Line, "Line1", 0, 0, 0, 0);
    inverted.x1 = 20, inverted.y1 = 60, inverted.x2 = 180, inverted.y2 = 60;
    inverted.invert = true;
    form.Add(inverted);
    Control plain = inverted;
    plain.index = 1;
    plain.invert = false;
    plain.foreColor = kYellow;
    plain.y1 = plain.y2 = 70;
    form.Add(plain);

    Control button = Make(ControlKind::Button, "Go", 10, 120, 60, 24);
    button.caption = "Go on";
    form.Add(button);
    Control list = Make(ControlKind::ListBox, "Eras", 80, 110, 100, 80);
    list.items = {"Antiquity", "Middle Ages", "Modern times"};
    form.Add(list);
    Control text = Make(ControlKind::TextBox, "Delay", 190, 110, 60, 20);
    text.caption = "100";
    form.Add(text);
    Control check = Make(ControlKind::CheckBox, "Titles", 190, 140, 120, 20);
    check.caption = "Titles only";
    check.backColor = kYellow;
    form.Add(check);

    ui.SetInputHandler(&handler);
    ui.AttachForm(form);
    ui.Yield();
  }
  ~QtUiTest() override { ui.DetachForm(form); }

  FormWindow& Window() { return *ui.WindowOf(form); }
  template <typename W>
  W* Widget(const std::string& name, int index = 0) {
    return dynamic_cast<W*>(Window().WidgetOf(name, index));
  }
  // What the window shows after Refresh, read from the screen without
  // letting Qt handle any further event.
  Rgb PixelOnScreen(int x, int y) {
    ui.Refresh();
    const QImage image = Window().screen()->grabWindow(Window().winId()).toImage();
    return image.pixel(x, y) & 0xFFFFFFu;
  }

  QtUi ui;
  Form form;
  Recorder handler;
};

TEST_F(QtUiTest, WidgetsShowTheModel) {
  auto* button = Widget<QPushButton>("Go");
  auto* list = Widget<QListWidget>("Eras");
  auto* edit = Widget<QLineEdit>("Delay");
  auto* check = Widget<QCheckBox>("Titles");
  ASSERT_TRUE(button && list && edit && check);
  EXPECT_EQ(Window().WidgetOf("Title"), nullptr) << "labels are painted, not widgets";

  EXPECT_EQ(button->geometry(), QRect(10, 120, 60, 24));
  EXPECT_EQ(button->text(), "Go on");
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(list->geometry(), QRect(80, 110, 100, 80));
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(1)->text(), "Middle Ages");
  EXPECT_EQ(list->currentRow(), -1);
  EXPECT_EQ(edit->text(), "100");
  EXPECT_EQ(check->text(), "Titles only");
  EXPECT_FALSE(check->isChecked());
  EXPECT_EQ(Window().windowTitle(), "Test form");
  // The form's size is the outer size, frame included.
  EXPECT_EQ(Window().frameGeometry(), QRect(20, 30, 320, 240));

  // Later changes of the model follow at the next yield, and fire no input.
  form.Get("Go").caption = "Stop";
  form.Get("Go").left = 15;
  form.Get("Eras").selected = 2;
  form.Get("Eras").enabled = false;
  form.Get("Delay").caption = "250";
  form.Get("Titles").checked = true;
  form.Get("Titles").visible = false;
  form.caption = "Renamed";
  ui.Yield();
  EXPECT_EQ(button->text(), "Stop");
  EXPECT_EQ(button->x(), 15);
  EXPECT_EQ(list->currentRow(), 2);
  EXPECT_FALSE(list->isEnabled());
  EXPECT_EQ(edit->text(), "250");
  EXPECT_TRUE(check->isChecked());
  EXPECT_FALSE(check->isVisible());
  EXPECT_EQ(Window().windowTitle(), "Renamed");
  EXPECT_TRUE(handler.Only("click").empty());
  EXPECT_TRUE(handler.Only("text").empty());
}

TEST_F(QtUiTest, ControlArraysGetAndLoseWidgets) {
  Control& member = form.Create("Go", 2);
  member.left = 100;
  member.visible = true;
  ui.Yield();
  auto* second = Widget<QPushButton>("Go", 2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->x(), 100);
  EXPECT_EQ(second->text(), "Go on");
  EXPECT_TRUE(second->isVisible());

  form.Destroy("Go", 2);
  ui.Yield();
  EXPECT_EQ(Window().WidgetOf("Go", 2), nullptr);
  EXPECT_NE(Window().WidgetOf("Go", 0), nullptr);
}

TEST_F(QtUiTest, UserInputReachesTheHandlerAfterTheModel) {
  struct Case {
    const char* what;
    std::function<void(QtUiTest&)> act;
    std::vector<std::string> expected;  // click and text events, in order
  };
  const std::vector<Case> cases = {
      {"button", [](QtUiTest& t) { QTest::mouseClick(t.Widget<QPushButton>("Go"), Qt::LeftButton); }, {"click Go(0)"}},
      {"list row",
       [](QtUiTest& t) {
         auto* list = t.Widget<QListWidget>("Eras");
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
       },
       {"click Eras(0) selected=1"}},
      {"typing",
       [](QtUiTest& t) { QTest::keyClicks(t.Widget<QLineEdit>("Delay"), "25"); },
       {"text Delay(0) text=1002", "text Delay(0) text=10025"}},
      {"check box",
       [](QtUiTest& t) { QTest::mouseClick(t.Widget<QCheckBox>("Titles"), Qt::LeftButton); },
       {"click Titles(0) checked=1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    handler.events.clear();
    c.act(*this);
    ui.Yield();
    std::vector<std::string> got = handler.Only("click");
    for (const auto& e : handler.Only("text")) got.push_back(e);
    EXPECT_EQ(got, c.expected);
  }
  // What the user typed stays in the box; the model holds it too.
  EXPECT_EQ(Widget<QLineEdit>("Delay")->text(), "10025");
  EXPECT_EQ(form.Get("Delay").caption, "10025");
  EXPECT_TRUE(form.Get("Titles").checked);
}

TEST_F(QtUiTest, HandlerYieldingMidInputDoesNotUndoTyping) {
  // Both keystrokes are queued before the first is handled; the handler of
  // the first yields, and that yield must not write "1200" back over the
  // "12500" the user has already typed (which would also move the cursor).
  class Yielding : public Recorder {
   public:
    explicit Yielding(QtUi& ui) : ui_(ui) {}
    void TextChanged(Form& f, Control& c) override {
      Recorder::TextChanged(f, c);
      ui_.Yield();
    }

   private:
    QtUi& ui_;
  } yielding(ui);
  ui.SetInputHandler(&yielding);
  auto* edit = Widget<QLineEdit>("Delay");
  edit->setCursorPosition(1);
  QTest::keyClicks(edit, "25");
  ui.Yield();
  EXPECT_EQ(yielding.Only("text"), (std::vector<std::string>{"text Delay(0) text=1200", "text Delay(0) text=12500"}));
  EXPECT_EQ(edit->text(), "12500");
  EXPECT_EQ(edit->cursorPosition(), 3);
}

TEST_F(QtUiTest, InputForAControlHiddenMeanwhileIsDropped) {
  QTest::mouseClick(Widget<QPushButton>("Go"), Qt::LeftButton);
  QTest::mouseClick(Widget<QCheckBox>("Titles"), Qt::LeftButton);
  form.Get("Go").visible = false;
  form.Get("Titles").enabled = false;
  ui.Yield();
  EXPECT_TRUE(handler.Only("click").empty());
  EXPECT_FALSE(form.Get("Titles").checked);
  ui.Yield();
  EXPECT_FALSE(Widget<QCheckBox>("Titles")->isChecked()) << "the box shows the model again";
}

TEST_F(QtUiTest, PressOnTheFormHitTestsWindowlessControls) {
  struct Case {
    QPoint at;
    const char* expected;
  };
  const Case cases[] = {
      {{15, 12}, "click Title(0)"},                              // the lower label alone
      {{45, 18}, "click Top(0)"},                                // where the labels overlap, the upper one
      {{155, 10}, "click Pic(0)"},  {{210, 30}, "form 210,30"},  // shapes take no clicks
      {{100, 60}, "form 100,60"},                                // nor lines
      {{230, 90}, "form 230,90"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    handler.events.clear();
    QTest::mouseClick(&Window(), Qt::LeftButton, {}, c.at);
    ui.Yield();
    const std::string move = "move " + std::to_string(c.at.x()) + "," + std::to_string(c.at.y());
    EXPECT_EQ(handler.events, (std::vector<std::string>{move, c.expected}));
  }
}

TEST_F(QtUiTest, FractionalPointerPositionsRoundHalvesToEven) {
  // A scaled desktop reports positions between pixels.
  struct Case {
    QPointF at;
    const char* expected;
  };
  const Case cases[] = {{{2.5, 3.5}, "move 2,4"}, {{100.5, 60.49}, "move 100,60"}, {{7.51, 0.5}, "move 8,0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    handler.events.clear();
    QMouseEvent move(QEvent::MouseMove, c.at, Window().mapToGlobal(c.at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Window(), &move);
    ui.Yield();
    EXPECT_EQ(handler.events, std::vector<std::string>{c.expected});
  }
}

TEST_F(QtUiTest, PaintsSurfaceAndWindowlessControls) {
  struct Case {
    const char* what;
    QPoint at;
    Rgb expected;
  };
  const Case cases[] = {
      {"surface", {230, 90}, kMapGreen},
      {"form beyond the surface", {300, 100}, kBlue},
      {"label background", {35, 25}, kWhite},
      {"label border", {10, 10}, kBlack},
      {"upper label over lower", {45, 28}, kYellow},
      {"picture pixel 0,0 inside the border", {151, 6}, kRed},
      {"picture pixels", {155, 10}, kGrey},
      {"picture border", {150, 5}, kBlack},
      {"shape fill", {210, 30}, kBlue},
      {"shape border", {200, 20}, kWhite},
      {"inverted line over the surface", {60, 60}, Inverse(kMapGreen)},
      {"inverted line over a label", {150, 60}, Inverse(kWhite)},
      {"plain line", {60, 70}, kYellow},
      {"check box background", {305, 155}, kYellow},
  };
  ui.Refresh();
  const QImage image = Window().grab().toImage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(image.pixel(c.at) & 0xFFFFFFu, c.expected);
  }
}

TEST_F(QtUiTest, RepaintsWhatTheModelChanged) {
  EXPECT_EQ(PixelOnScreen(230, 90), kMapGreen);
  form.surface.SetPixel(230, 90, kRed);
  EXPECT_EQ(PixelOnScreen(230, 90), kRed);
  // Long after the last paint a change is handed to Qt as an update at once;
  // Refresh must still show it without waiting for Qt to get round to it.
  QThread::msleep(100);
  form.surface.SetPixel(230, 90, kYellow);
  EXPECT_EQ(PixelOnScreen(230, 90), kYellow);

  form.Get("Pic").pixels->SetPixel(0, 0, kYellow);
  EXPECT_EQ(PixelOnScreen(151, 6), kYellow);

  form.Get("Top").visible = false;
  EXPECT_EQ(PixelOnScreen(45, 28), kWhite) << "the label below shows again";

  form.Get("Line1").visible = false;
  EXPECT_EQ(PixelOnScreen(60, 60), kMapGreen);
}

TEST_F(QtUiTest, TextExtentGrowsWithTextAndFontSize) {
  const Font small{"MS Sans Serif", 8.25, true, false};
  const Font large{"MS Sans Serif", 12, true, false};
  const Font serif{"Times New Roman", 12, true, false};
  const TextSize one = ui.TextExtent(small, "Rome");
  const TextSize longer = ui.TextExtent(small, "Rome and Carthage");
  const TextSize bigger = ui.TextExtent(large, "Rome");
  EXPECT_GT(one.width, 0);
  EXPECT_GT(longer.width, one.width);
  EXPECT_EQ(longer.height, one.height);
  EXPECT_GT(bigger.width, one.width);
  EXPECT_GT(bigger.height, one.height);
  EXPECT_NE(ui.TextExtent(serif, "Rome").width, bigger.width) << "serif and sans differ";
  EXPECT_EQ(ui.TextExtent(small, "").width, 0);
  EXPECT_GT(ui.TextExtent(small, "a\nb").height, one.height);
}

TEST(QtFontTest, MapsFamiliesAndPointsAtNinetySixDpi) {
  App();
  struct Case {
    Font font;
    const char* family;
    int pixels;
  };
  const Case cases[] = {
      {{"MS Sans Serif", 8.25, true, false}, "Liberation Sans", 11},
      {{"MS Sans Serif", 12, true, true}, "Liberation Sans", 16},
      {{"MS Sans Serif", 9.75, true, false}, "Liberation Sans", 13},
      {{"Times New Roman", 9, true, false}, "Liberation Serif", 12},
      {{"Times New Roman", 12, true, false}, "Liberation Serif", 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font.family + " " + std::to_string(c.font.points));
    const QFont font = ToQFont(c.font);
    EXPECT_EQ(QFontInfo(font).family(), c.family);
    EXPECT_EQ(font.pixelSize(), c.pixels);
    EXPECT_EQ(font.bold(), c.font.bold);
    EXPECT_EQ(font.italic(), c.font.italic);
  }
  EXPECT_EQ(PixelSizeForPoints(0), 1);
  EXPECT_EQ(PixelSizeForPoints(-5), 1);
}

TEST(QtUiScreen, HeightOverrideAcceptsOnlyPlausibleHeights) {
  struct Case {
    const char* value;
    int expected;
  };
  const Case cases[] = {{"768", 768}, {"240", 240}, {"4320", 4320}, {"239", 0},  {"4321", 0}, {"", 0},
                        {"abc", 0},   {"600x", 0},  {"-480", 0},    {" 480", 0}, {nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    EXPECT_EQ(ScreenHeightOverride(c.value), c.expected);
  }

  App();
  QtUi ui;
  qputenv("TEMPORAMA_SCREEN_HEIGHT", "768");
  EXPECT_EQ(ui.ScreenHeight(), 768);
  qputenv("TEMPORAMA_SCREEN_HEIGHT", "99999");
  EXPECT_EQ(ui.ScreenHeight(), QGuiApplication::primaryScreen()->size().height());
  qunsetenv("TEMPORAMA_SCREEN_HEIGHT");
  EXPECT_EQ(ui.ScreenHeight(), QGuiApplication::primaryScreen()->size().height());
}

// A maximised form in a window wider than its surface (the main window on a
// screen wider than 4:3) is centred, on margins of its back colour, and
// everything inside it keeps its place relative to it.
TEST_F(QtUiTest, MaximisedFormIsCentredAcrossAWiderWindow) {
  form.maximised = true;
  ui.Yield();
  ui.Refresh();
  const int width = Window().width();
  ASSERT_GT(width, 240 + 2) << "the offscreen screen is wider than the surface";
  const int left = (width - 240) / 2;
  EXPECT_EQ(Window().Origin(), QPoint(left, 0));
  const QImage image = Window().grab().toImage();
  auto pixel = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; };
  EXPECT_EQ(pixel(0, 90), kBlue);
  EXPECT_EQ(pixel(left - 1, 90), kBlue);
  EXPECT_EQ(pixel(left, 90), kMapGreen);
  EXPECT_EQ(pixel(left + 239, 90), kMapGreen);
  EXPECT_EQ(pixel(left + 240, 90), kBlue);
  EXPECT_EQ(pixel(left + 35, 25), kWhite) << "label background";
  EXPECT_EQ(pixel(left + 60, 60), Inverse(kMapGreen)) << "inverted line";
  EXPECT_EQ(Widget<QPushButton>("Go")->geometry(), QRect(left + 10, 120, 60, 24));
  // A window of its own placed by the form keeps its place by the form.
  Form key("Key");
  key.left = 6;
  key.top = 249;
  key.width = 150;
  key.height = 100;
  key.visible = true;
  ui.AttachForm(key);
  ui.Yield();
  EXPECT_EQ(ui.WindowOf(key)->frameGeometry(), QRect(left + 6, 249, 150, 100));
  ui.DetachForm(key);

  // Positions reach the atlas in the form's pixels; the margins lie outside.
  const struct {
    QPoint at;
    std::vector<std::string> expected;
  } presses[] = {
      {{left + 15, 12}, {"move 15,12", "click Title(0)"}},
      {{left + 230, 90}, {"move 230,90", "form 230,90"}},
      {{left - 20, 50}, {"move -20,50", "form -20,50"}},
  };
  for (const auto& c : presses) {
    handler.events.clear();
    QTest::mouseClick(&Window(), Qt::LeftButton, {}, c.at);
    ui.Yield();
    EXPECT_EQ(handler.events, c.expected);
  }

  // Back in a window of its own size, nothing is moved.
  form.maximised = false;
  ui.Yield();
  ui.Yield();
  EXPECT_EQ(Window().Origin(), QPoint(0, 0));
  EXPECT_EQ(Widget<QPushButton>("Go")->geometry(), QRect(10, 120, 60, 24));
  ui.Refresh();
  EXPECT_EQ(Window().grab().toImage().pixel(5, 90) & 0xFFFFFFu, kMapGreen);
}

// On a screen of two device pixels per window pixel the form is laid out in
// device pixels: the window, its widgets and their lettering are half as
// large in window pixels, pointer positions come back doubled, and the
// surface is painted 1:1 on the device (here, on a screen of one device
// pixel per window pixel, that shows as half the size).
TEST(QtDeviceRatio, AFormInDevicePixelsIsPlacedSizedAndHitInWindowPixels) {
  App();
  Form form("Device");
  form.visible = true;
  form.left = 40;
  form.top = 60;
  form.width = 320;
  form.height = 240;
  form.backColor = kBlue;
  form.surface.Resize(240, 100);
  form.surface.FillAll(kMapGreen);
  Control button = Make(ControlKind::Button, "Go", 10, 120, 60, 24);
  button.caption = "Go on";
  form.Add(button);
  std::vector<InputAction> input;
  FormWindow window(
      form, [&](InputAction a) { input.push_back(std::move(a)); }, nullptr, 2.0);
  window.Sync();
  EXPECT_EQ(window.frameGeometry(), QRect(20, 30, 160, 120));  // the form's outer place and size, halved
  QWidget* go = window.WidgetOf("Go");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->geometry(), QRect(5, 60, 30, 12));
  EXPECT_EQ(go->font().pixelSize(), PixelSizeForPoints(8.25 / 2));

  const struct {
    QPointF at;
    int x, y;
  } moves[] = {{{50, 30}, 100, 60}, {{0.5, 0.25}, 1, 0}, {{119.75, 49.5}, 240, 99}};
  for (const auto& m : moves) {
    input.clear();
    QMouseEvent move(QEvent::MouseMove, m.at, window.mapToGlobal(m.at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &move);
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].x, m.x);
    EXPECT_EQ(input[0].y, m.y);
  }

  window.RepaintNow();
  const QImage image = window.grab().toImage();
  EXPECT_EQ(image.pixel(100, 40) & 0xFFFFFFu, kMapGreen);  // form pixel (200, 80)
  EXPECT_EQ(image.pixel(130, 40) & 0xFFFFFFu, kBlue);      // form pixel (260, 80): beyond the surface
}

TEST_F(QtUiTest, KeysReachTheHandlerAsText) {
  QTest::keyClick(&Window(), Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(&Window(), Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(&Window(), Qt::Key_P, Qt::ControlModifier);
  QTest::keyClick(&Window(), Qt::Key_H);
  ui.Yield();
  EXPECT_EQ(handler.Only("key"), (std::vector<std::string>{"key Ctrl+S", "key Ctrl+C", "key Ctrl+P", "key H"}));
}

TEST_F(QtUiTest, MessageBoxShowsTheTextAndReturnsOnOk) {
  QString text, title;
  bool hadCancel = true;
  // Runs inside the box's own event loop.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    text = box->text();
    title = box->windowTitle();
    hadCancel = box->button(QMessageBox::Cancel) != nullptr;
    box->button(QMessageBox::Ok)->click();
  });
  ui.MessageBox("Too many towns");
  EXPECT_EQ(text, "Too many towns");
  EXPECT_EQ(title, "TEMPORAMA");
  EXPECT_FALSE(hadCancel);
}

TEST_F(QtUiTest, PointerStackStaysBalanced) {
  ui.SetPointer(Pointer::Hourglass);
  ui.SetPointer(Pointer::Hourglass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  ui.SetPointer(Pointer::Default);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  ui.SetPointer(Pointer::Default);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(QtUiTest, WindowStateFollowsTheForm) {
  form.visible = false;
  ui.Yield();
  EXPECT_FALSE(Window().isVisible());

  form.modal = true;
  form.controlBox = false;
  form.visible = true;
  ui.Yield();
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Window().windowModality(), Qt::ApplicationModal);
  EXPECT_FALSE(Window().windowFlags() & Qt::WindowCloseButtonHint);

  form.modal = false;
  form.left = 50;
  form.width = 200;
  ui.Yield();
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Window().windowModality(), Qt::NonModal);
  EXPECT_EQ(Window().frameGeometry(), QRect(50, 30, 200, 240));
}

TEST_F(QtUiTest, CloseButtonAsksTheHandler) {
  // The handler keeps the form: the window stays.
  Window().close();
  ui.Yield();
  EXPECT_EQ(handler.Only("close"), std::vector<std::string>{"close Test"});
  EXPECT_TRUE(Window().isVisible());

  // The handler lets the form go: the window is destroyed, and input still
  // queued for it is dropped.
  handler.onClose = [this](Form& f) { ui.DetachForm(f); };
  Window().close();
  QTest::mouseClick(Widget<QPushButton>("Go"), Qt::LeftButton);
  ui.Yield();
  EXPECT_EQ(ui.WindowOf(form), nullptr);
  EXPECT_TRUE(handler.Only("click").empty());
}

TEST_F(QtUiTest, RunUntilWaitsForInput) {
  QTimer::singleShot(20, [this] { Widget<QPushButton>("Go")->click(); });
  ui.RunUntil([this] { return !handler.Only("click").empty(); });
  EXPECT_EQ(handler.Only("click"), std::vector<std::string>{"click Go(0)"});
}

TEST_F(QtUiTest, SecondFormBelongsToTheFirstAndOutlivesIt) {
  Form key("Key");
  key.left = 6;
  key.top = 249;
  key.width = 150;
  key.height = 100;
  key.backColor = MakeRgb(0, 255, 255);
  ui.AttachForm(key);  // attached while hidden
  ui.Yield();
  ASSERT_NE(ui.WindowOf(key), nullptr);
  EXPECT_FALSE(ui.WindowOf(key)->isVisible());
  key.visible = true;
  ui.Yield();
  EXPECT_EQ(ui.WindowOf(key)->parentWidget(), &Window());
  EXPECT_TRUE(ui.WindowOf(key)->isVisible());

  ui.DetachForm(form);
  ui.Yield();
  ASSERT_NE(ui.WindowOf(key), nullptr);
  EXPECT_TRUE(ui.WindowOf(key)->isVisible());
  EXPECT_EQ(ui.WindowOf(key)->frameGeometry(), QRect(6, 249, 150, 100));
  ui.DetachForm(key);
  ui.AttachForm(form);  // for the fixture's own detach
}

// A window the user types into at once has the keyboard in its first text
// box when it opens. (Whether a window beside the main one leaves the
// keyboard where it was is up to the window system; the offscreen one
// activates every window it shows.)
TEST_F(QtUiTest, AWindowThatTakesTheKeyboardHasItInItsTextBox) {
  Form typed("Search");
  typed.width = 200;
  typed.height = 150;
  typed.visible = true;
  typed.takesKeyboard = true;
  typed.Add(Make(ControlKind::TextBox, "Ask", 5, 5, 100, 20));
  typed.Add(Make(ControlKind::ListBox, "Results", 5, 30, 100, 20));
  typed.Add(Make(ControlKind::Button, "Close", 5, 60, 60, 24));
  ui.AttachForm(typed);
  ui.Yield();
  QTest::qWait(20);
  EXPECT_EQ(QApplication::activeWindow(), ui.WindowOf(typed));
  EXPECT_EQ(QApplication::focusWidget(), ui.WindowOf(typed)->WidgetOf("Ask"));
  ui.DetachForm(typed);
}

}  // namespace
}  // namespace temporama
