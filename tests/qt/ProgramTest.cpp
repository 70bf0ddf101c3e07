// The real program: the shell on the Qt backend, driven as a user would
// through the handlers the window system calls, on a small data set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "atlas/Atlas.h"
#include "display/Timeline.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtUi.h"
#include "qt/TestApplication.h"
#include "shell/Shell.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

using test::App;

kit::DataSet SmallWorld() {
  kit::DataSet data;
  test::AddSquareIsland(data);
  for (int i = 0; i < 4; ++i) data.events.push_back(test::PlaceEvent(1500 + i, "Event " + std::to_string(i), 10, 0));
  for (auto [start, title] : {std::pair{-3600000.75f, "The first humans"}, {1501.0f, "The sixteenth century"}}) {
    EraRecord era;
    era.EraDate = "x";
    era.EraTitle = title;
    era.EraValue = start;
    data.eras.push_back(era);
  }
  return data;
}

// The program started on the small world, with a user who answers every
// message box and clicks the map whenever a caption waits (unless `onWait`
// acts instead), and who records what they saw.
struct Program {
  test::TempDir dir;
  QtUi ui;
  Atlas atlas{ui};
  Shell shell{atlas};
  QTimer user;
  std::vector<std::string> messages, captions;
  std::function<bool()> onWait;
  bool started = false;

  Program() {
    // The small world is drawn for a screen 480 pixels high.
    qputenv("TEMPORAMA_SCREEN_HEIGHT", "480");
    App();
    std::string error;
    EXPECT_TRUE(kit::WriteDataSet(SmallWorld(), dir.Path(), error)) << error;
    started = shell.StartUp(dir.Path());
    user.setInterval(2);
    QObject::connect(&user, &QTimer::timeout, [this] { Act(); });
    user.start();
  }
  void Act() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      messages.push_back(box->text().toStdString());
      box->accept();
      return;
    }
    if (!atlas.state.player.AwaitingClick) return;
    if (captions.empty() || captions.back() != atlas.Ctl("Label1", 0).caption)
      captions.push_back(atlas.Ctl("Label1", 0).caption);
    if (onWait && onWait()) return;
    shell.FormClicked(atlas.Form1(), 3, static_cast<int>(atlas.state.display.MapHeight) - 3);
  }
  void Click(const char* name) { shell.ControlClicked(atlas.Form1(), atlas.Ctl(name)); }
  bool MenuShown() {
    for (const char* name : {"Temporama", "Tem2", "IntroText", "Label4", "AboutTemb", "Run_All", "Automode",
                             "Helpbutton", "Select_an_era", "Optionbutton", "Quit"})
      if (!atlas.Ctl(name).visible) return false;
    return true;
  }
};

TEST(Program, FullScriptPlaysThroughItsCaptionsAndReturnsToTheMenu) {
  Program p;
  ASSERT_TRUE(p.started);
  EXPECT_TRUE(p.MenuShown());
  p.Click("Run_All");
  EXPECT_EQ(p.atlas.Form1().caption, "The World");
  ASSERT_GE(p.captions.size(), 5u);
  EXPECT_EQ(p.captions[0], "In the beginning ....");
  EXPECT_EQ(p.captions[1], "Event 0");
  EXPECT_EQ(p.captions[4], "Event 3");
  EXPECT_EQ(p.messages, std::vector<std::string>{"That's all folks!"});
  EXPECT_TRUE(p.MenuShown());
  EXPECT_FALSE(p.atlas.state.player.ScriptRunning);

  // In-script Quit on the second caption; the menu comes back, no closing message.
  p.captions.clear();
  p.messages.clear();
  p.onWait = [&p] {
    if (p.captions.size() < 2) return false;
    p.Click("StopButton");
    return true;
  };
  p.Click("Run_All");
  EXPECT_EQ(p.captions.size(), 2u);
  EXPECT_TRUE(p.messages.empty());
  EXPECT_TRUE(p.MenuShown()) << ::testing::PrintToString(p.captions);
}

TEST(Program, EraRunStartsAtTheChosenEra) {
  Program p;
  ASSERT_TRUE(p.started);
  p.Click("Select_an_era");
  p.atlas.Ctl("StartsTitle").selected = 1;
  p.Click("StartsTitle");
  ASSERT_GE(p.captions.size(), 1u);
  EXPECT_EQ(p.captions[0], "The World in Jan 1501");
  EXPECT_EQ(p.messages, std::vector<std::string>{"That's all folks!"});
  EXPECT_TRUE(p.MenuShown());
}

TEST(Program, AutomaticModeThreeTimesAndTheDialogsOpenAndClose) {
  Program p;
  ASSERT_TRUE(p.started);
  for (int i = 0; i < 3; ++i) p.Click("Automode");
  ASSERT_EQ(p.messages.size(), 3u);
  EXPECT_EQ(p.atlas.Ctl("Automode").caption, "Normal mode");

  // The dialogs are modal: each returns when the user closes it.
  QTimer closer;
  closer.setInterval(5);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    Forms& f = p.atlas.forms;
    if (f.Options && f.Options->visible) {
      Control& text = f.Options->Get("Text1");
      text.caption = "250";
      p.shell.TextChanged(*f.Options, text);
      p.shell.ControlClicked(*f.Options, f.Options->Get("Command1"));
    }
    if (f.HelpAt) p.shell.ControlClicked(*f.HelpAt, f.HelpAt->Get("Command1"));
    if (f.AboutTem) p.shell.CloseRequested(*f.AboutTem);
  });
  closer.start();
  p.Click("Optionbutton");
  EXPECT_EQ(p.atlas.state.settings.DelayPeriod, 250);
  p.Click("Helpbutton");
  EXPECT_FALSE(p.atlas.forms.HelpAt);
  p.Click("AboutTemb");
  EXPECT_FALSE(p.atlas.forms.AboutTem);
  EXPECT_TRUE(p.MenuShown());
}

// Keys typed into the dialogs' windows as a user would: Enter in the delay
// box presses OK, Escape closes the help and about screens.
TEST(Program, EnterPressesOkInOptionsAndEscapeClosesHelpAndAbout) {
  Program p;
  ASSERT_TRUE(p.started);
  const struct {
    const char* button;
    std::unique_ptr<Form> Forms::*form;
    Qt::Key key;
    const char* focus;  // the control the key is typed into; the window itself when null
  } cases[] = {{"Optionbutton", &Forms::Options, Qt::Key_Return, "Text1"},
               {"Optionbutton", &Forms::Options, Qt::Key_Enter, "Text1"},
               {"Helpbutton", &Forms::HelpAt, Qt::Key_Escape, nullptr},
               {"AboutTemb", &Forms::AboutTem, Qt::Key_Escape, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    int presses = 0;
    QTimer typist;
    typist.setInterval(5);
    QObject::connect(&typist, &QTimer::timeout, [&] {
      const std::unique_ptr<Form>& form = p.atlas.forms.*c.form;
      FormWindow* window = form && form->visible ? p.ui.WindowOf(*form) : nullptr;
      if (!window) return;
      if (++presses > 20) {  // the key did nothing: close it the other way, so the test ends
        p.shell.ControlClicked(*form, form->Get("Command1"));
        return;
      }
      QTest::keyClick(c.focus ? window->WidgetOf(c.focus) : window, c.key);
    });
    typist.start();
    p.Click(c.button);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(p.MenuShown());
  }
}

TEST(Program, ClosingTheMainWindowDuringARunStopsItAndEndsTheProgram) {
  Program p;
  ASSERT_TRUE(p.started);
  p.onWait = [&p] {
    if (p.captions.size() < 2) return false;
    p.shell.CloseRequested(p.atlas.Form1());
    return true;
  };
  p.Click("Run_All");
  EXPECT_FALSE(p.atlas.state.player.ScriptRunning);
  EXPECT_TRUE(p.shell.QuitRequested()) << ::testing::PrintToString(p.captions);
  EXPECT_TRUE(p.messages.empty());
}

// Keys typed into the main window, the Go to date box and a drag along the
// timeline, through the real windows: each moves the run as it should.
TEST(Program, KeysTheGoToBoxAndTheTimelineMoveTheRun) {
  Program p;
  ASSERT_TRUE(p.started);
  FormWindow* main = nullptr;
  const auto key = [&](Qt::Key k) { QTest::keyClick(main, k); };
  int step = 0;
  p.onWait = [&] {
    main = p.ui.WindowOf(p.atlas.Form1());
    const std::string now = p.atlas.Ctl("Label1", 0).caption;
    switch (step) {
      case 0:  // at Event 2: back to Event 1, then on to Event 2 again
        if (now != "Event 2") return false;
        key(Qt::Key_Left);
        break;
      case 1:
        EXPECT_EQ(now, "Event 1");
        key(Qt::Key_Right);
        break;
      case 2: {
        EXPECT_EQ(now, "Event 2");
        key(Qt::Key_G);  // the box opens; a date typed into it and Enter
        break;
      }
      case 3: {
        // Waiting for the box: type into it once it is up.
        if (!p.atlas.forms.GoToDate || !p.ui.WindowOf(*p.atlas.forms.GoToDate)) return true;
        auto* edit = qobject_cast<QLineEdit*>(p.ui.WindowOf(*p.atlas.forms.GoToDate)->WidgetOf("DateText"));
        EXPECT_TRUE(edit);
        if (!edit) return false;
        QTest::keyClicks(edit, "1501");
        QTest::keyClick(edit, Qt::Key_Return);
        break;
      }
      case 4: {
        EXPECT_EQ(now, "Event 1") << "gone to 1501";
        // Pressed at the timeline's start, dragged to 1503.
        const Control& line = p.atlas.Ctl("Timeline");
        const TimelineScale scale = MainTimelineScale(p.atlas);
        // Form pixels to the window's: the form may sit centred in it.
        const QPoint from = QPoint(line.left + 1, line.top + line.height / 2) + main->Origin();
        const QPoint to = QPoint(line.left + scale.XOf(1502.5), line.top + line.height / 2) + main->Origin();
        QTest::mousePress(main, Qt::LeftButton, {}, from);
        QMouseEvent drag(QEvent::MouseMove, QPointF(to), main->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(main, &drag);
        QTest::mouseRelease(main, Qt::LeftButton, {}, to);
        break;
      }
      case 5:
        EXPECT_EQ(now, "Event 3") << "dragged past 1502";
        key(Qt::Key_Escape);
        break;
      default:
        return false;
    }
    ++step;
    return true;
  };
  p.Click("Run_All");
  EXPECT_EQ(step, 6) << ::testing::PrintToString(p.captions);
  EXPECT_FALSE(p.atlas.state.player.ScriptRunning);
  EXPECT_TRUE(p.MenuShown());
  EXPECT_TRUE(p.messages.empty()) << "Escape quits without the closing message";
}

}  // namespace
}  // namespace temporama
