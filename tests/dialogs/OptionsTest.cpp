#include <gtest/gtest.h>

#include "dialogs/Dialogs.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"250", 250}, {"0.5", 0.5}, {"1", 1},     {"-3", -3},   {"12abc", 12},
               {"abc", 0},   {"", 0},      {"  42", 42}, {"+7", 7},    {"1.5e2", 150},
               {"2e", 2},    {".5", 0.5},  {"-", 0},     {"1 000", 1}, {"0x1F", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

// The options dialog edits the shared settings directly, keystroke by keystroke.
TEST(OptionsDialog, EveryEditActsAtOnceWithTheNumberRule) {
  kit::DataSet data;
  test::TestAtlas t(data);
  ASSERT_TRUE(t.started);
  std::vector<double> seen;
  const std::vector<std::pair<std::string, double>> edits = {{"2", 2},
                                                             {"25", 25},
                                                             {"250", 250},
                                                             {"0.5", 100},
                                                             {"1", 1},
                                                             {"-3", 100},
                                                             {"12abc", 12},
                                                             {"abc", 100},
                                                             {"", 100},
                                                             // The largest delay bounds every timed wait.
                                                             {"1000", 1000},
                                                             {"1000.5", 1000},
                                                             {"100000", 1000},
                                                             {"1e50", 1000},
                                                             {"0", 100}};
  std::size_t next = 0;
  t.ui.onYield = [&](test::FakeUi& ui) {
    Form& options = *t.atlas.forms.Options;
    if (next < edits.size()) {
      ui.TypeText(options, "Text1", edits[next].first);
      seen.push_back(t.atlas.state.settings.DelayPeriod);
      ++next;
    } else {
      ui.Click(options, "Command1");
    }
  };
  ShowOptions(t.atlas);
  ASSERT_EQ(seen.size(), edits.size());
  for (std::size_t i = 0; i < edits.size(); ++i) EXPECT_EQ(seen[i], edits[i].second) << edits[i].first;
  // The box still shows what was typed; the next opening shows the setting.
  EXPECT_EQ(t.atlas.forms.Options->Get("Text1").caption, "0");
  t.ui.onYield = [&](test::FakeUi& ui) { ui.Click(*t.atlas.forms.Options, "Command1"); };
  ShowOptions(t.atlas);
  EXPECT_EQ(t.atlas.forms.Options->Get("Text1").caption, "100");
}

TEST(OptionsDialog, TitlesOnlyBoxFollowsTheSwitchAndOkChangesNothing) {
  kit::DataSet data;
  test::TestAtlas t(data);
  ASSERT_TRUE(t.started);
  auto& settings = t.atlas.state.settings;
  settings.DisplaySwitch[kSwitchAutoDisplayText] = 2;
  settings.DelayPeriod = 2.5;
  t.ui.onYield = [&](test::FakeUi& ui) { ui.Click(*t.atlas.forms.Options, "Command1"); };
  ShowOptions(t.atlas);
  EXPECT_TRUE(t.atlas.forms.Options->Get("Check3").checked);
  EXPECT_EQ(t.atlas.forms.Options->Get("Text1").caption, "2.5");
  EXPECT_EQ(settings.DisplaySwitch[kSwitchAutoDisplayText], 2);
  EXPECT_EQ(settings.DelayPeriod, 2.5);

  t.ui.onYield = [&](test::FakeUi& ui) {
    ui.Click(*t.atlas.forms.Options, "Check3");  // untick
    ui.Click(*t.atlas.forms.Options, "Command1");
  };
  ShowOptions(t.atlas);
  EXPECT_EQ(settings.DisplaySwitch[kSwitchAutoDisplayText], 1);
}

TEST(OptionsDialog, DelayLabelIsSizedToItsText) {
  kit::DataSet data;
  test::TestAtlas t(data);
  ASSERT_TRUE(t.started);
  t.ui.onYield = [&](test::FakeUi& ui) { ui.Click(*t.atlas.forms.Options, "Command1"); };
  ShowOptions(t.atlas);
  const Control& label = t.atlas.forms.Options->Get("Label2");
  const TextSize text = t.ui.TextExtent(label.font, "Delay period (default=100)");
  EXPECT_EQ(label.caption, "Delay period (default=100)");
  EXPECT_EQ(label.width, text.width);
  EXPECT_EQ(label.height, text.height);
}

TEST(HelpAndAbout, OpenModallyAndCloseWithTheirTexts) {
  kit::DataSet data;
  test::TestAtlas t(data);
  ASSERT_TRUE(t.started);
  for (int round = 0; round < 2; ++round) {
    std::string seenText;
    t.ui.onYield = [&](test::FakeUi& ui) {
      Form& help = *t.atlas.forms.HelpAt;
      EXPECT_TRUE(help.modal);
      seenText = help.Get("Label2", 12).caption;
      ui.Click(help, "Command1");
    };
    ShowHelp(t.atlas);
    EXPECT_EQ(seenText,
              "Some combinations of Windows graphics drivers and video cards may produce \"map leakage\" with some of "
              "the displays.");
    EXPECT_FALSE(t.atlas.forms.HelpAt);  // destroyed by Close
  }
  t.ui.onYield = [&](test::FakeUi& ui) {
    Form& about = *t.atlas.forms.AboutTem;
    EXPECT_EQ(about.caption, "About TEMPORAMA");
    ui.Close(about);  // the window's own close box acts like "Close"
  };
  ShowAbout(t.atlas, "1.2.3");
  EXPECT_FALSE(t.atlas.forms.AboutTem);
}

}  // namespace
}  // namespace temporama
