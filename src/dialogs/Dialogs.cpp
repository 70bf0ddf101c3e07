/*
 * Builds and runs the three dialogs: the Options dialog, which edits the delay period and the
 * titles-only switch, and the help and about screens. Each is a Form kept in atlas.forms and run
 * through ShowModal, which yields to the UI until the form is hidden. The click and close handlers
 * at the end recognise the forms by address and hide them to end that loop. The Options form is
 * built once and kept, so OptionsActivated reloads it from the settings at each showing. The help
 * and about forms are rebuilt at each opening and freed by DestroyDialog after ShowModal returns.
 */
#include "dialogs/Dialogs.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "atlas/MainForm.h"

namespace temporama {

// The text is scanned by hand so that a leading '+' and trailing rubbish are allowed and only the
// longest valid prefix is converted. Example: "  -12.5e2kg" keeps "-12.5e2" and gives -1250, while
// "2e" keeps only "2", since an exponent counts only with digits after it.
double LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digitsStart = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  bool anyDigit = i > digitsStart;
  // A point counts only with a digit on one side: ".5" and "5." are numbers, a lone "." is not.
  if (i < text.size() && text[i] == '.') {
    std::size_t j = i + 1;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    if (j > i + 1 || anyDigit) {
      anyDigit = anyDigit || j > i + 1;
      i = j;
    }
  }
  // Empty text, blanks only, or a sign without digits such as "-x" gives 0.
  if (!anyDigit) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t expDigits = j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    if (j > expDigits) i = j;
  }
  std::string number(text.substr(start, i - start));
  if (!number.empty() && number[0] == '+') number.erase(0, 1);
  double value = 0;
  // A value too large for a double makes from_chars report out of range and leave value at 0, so
  // "1e400" gives 0.
  std::from_chars(number.data(), number.data() + number.size(), value);
  return std::isfinite(value) ? value : 0;
}

// The loop ends only when form.visible turns false, as the click and close handlers below make it,
// or when the program is closing. The form stays attached afterwards; ShowHelp and ShowAbout
// detach theirs through DestroyDialog.
void ShowModal(Atlas& atlas, Form& form) {
  form.visible = true;
  form.modal = true;
  atlas.ui.AttachForm(form);
  atlas.ui.Refresh();
  while (form.visible && !atlas.state.player.Closing) atlas.ui.Yield();
  form.modal = false;
}

namespace {

// Dialog labels wrap their text within their width.
Control Label(std::string name, int index, std::string caption, Rgb fore, Rgb back, int left, int top, int width,
              int height, Font font = kSansBold8) {
  Control c = MakeLabel(std::move(name), index, std::move(caption), std::move(font), fore, back, false, Align::Left,
                        left, top, width, height);
  c.wordWrap = true;
  return c;
}

Control Button(std::string name, std::string caption, int left, int top, int width, int height, Font font) {
  return MakeButton(std::move(name), 0, std::move(caption), left, top, width, height, std::move(font));
}

// The "Close" of the help and about screens, which Escape also presses.
Control CloseButton(int left, int top, int width, int height) {
  // The name Command1 is what DialogControlClicked looks for to hide the help and about screens.
  Control c = Button("Command1", "Close", left, top, width, height, kSansBold8);
  c.cancelButton = true;
  return c;
}

const Rgb kYellow = MakeRgb(255, 255, 0), kCyan = MakeRgb(0, 255, 255), kSilver = MakeRgb(192, 192, 192),
          kLime = MakeRgb(0, 255, 0);

// to_chars without a format gives the shortest text that reads back to the same double, so 100
// gives "100" and 12.5 gives "12.5". On failure the default delay "100" is shown.
std::string ShortestDecimal(double v) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("100");
}

// Does nothing for an empty pointer; otherwise the form is hidden and detached from the UI before
// the unique_ptr frees it.
void DestroyDialog(Atlas& atlas, std::unique_ptr<Form>& form) {
  if (!form) return;
  form->visible = false;
  atlas.ui.DetachForm(*form);
  form.reset();
}

}  // namespace

// The controls are built and scaled on the first call only, by the TextScale of that moment; later
// calls reuse the same form.
void ShowOptions(Atlas& atlas) {
  if (!atlas.forms.Options) {
    auto f = std::make_unique<Form>("Options");
    f->caption = "Options";
    f->controlBox = false;
    f->backColor = kBlack;
    f->width = 446;
    f->height = 328;
    f->Add(Label("Label1", 0,
                 "Choose the delay period for automatic operation and switch the text displays off or on from "
                 "here. Click on OK when you are finished.",
                 kYellow, kBlack, 24, 24, 401, 49));
    Control delay = Label("Label2", 0, "", kBlack, kYellow, 24, 104, 178, 16);
    delay.wordWrap = false;
    delay.autoSize = true;
    SetCaption(atlas.ui, delay, "Delay period (default=100)");
    f->Add(delay);
    Control text = MakeTextBox("Text1", 240, 104, 65, 19);
    text.foreColor = MakeRgb(255, 0, 0);
    f->Add(text);
    // What the number means: automatic mode holds a caption for the number
    // of yields the machine makes in DelayPeriod / 2 seconds.
    Control seconds = Label("Seconds", 0, "", kYellow, kBlack, 312, 106, 120, 16);
    seconds.wordWrap = false;
    seconds.autoSize = true;
    f->Add(seconds);
    Control check;
    check.kind = ControlKind::CheckBox;
    check.name = "Check3";
    check.caption = "Show event titles only";
    check.foreColor = kBlack;
    check.backColor = kYellow;
    check.left = 24;
    check.top = 144;
    check.width = 305;
    check.height = 57;
    check.font = kSansBold8;
    f->Add(check);
    // OK is also named Command1, and as the default button Enter presses it; DialogControlClicked
    // then hides the form, which ends ShowModal.
    Control ok = Button("Command1", "OK", 176, 224, 81, 25, kSansBold8);
    ok.defaultButton = true;
    f->Add(ok);
    ScaleForm(atlas.ui, *f, atlas.state.display.TextScale);
    atlas.forms.Options = std::move(f);
  }
  Form& options = *atlas.forms.Options;
  options.visible = true;
  OptionsActivated(atlas);
  ShowModal(atlas, options);
}

// Each control is set from the settings and then its handler runs, so the stored values pass
// through the same rules as user input. A stored delay of 0 comes back as 100, and a titles-only
// switch of anything but 2 becomes 1.
void OptionsActivated(Atlas& atlas) {
  if (!atlas.forms.Options) return;
  Form& f = *atlas.forms.Options;
  f.Get("Text1").caption = ShortestDecimal(atlas.state.settings.DelayPeriod);
  OptionsTextChanged(atlas);  // setting the text is a change like any other
  f.Get("Check3").checked = atlas.state.settings.DisplaySwitch[kSwitchAutoDisplayText] == 2;
  OptionsCheckClicked(atlas);
}

// Needs the Options form to exist and runs on every edit of Text1. The number is clamped before it
// is stored: "abc" or "0.5" give 100, "2500" gives 1000, and "40 s" gives 40. The Seconds label is
// updated at once.
void OptionsTextChanged(Atlas& atlas) {
  double delay = LeadingNumber(atlas.forms.Options->Get("Text1").caption);
  if (delay < 1) delay = 100;
  if (delay > kMaxDelayPeriod) delay = kMaxDelayPeriod;
  atlas.state.settings.DelayPeriod = delay;
  SetCaption(atlas.ui, atlas.forms.Options->Get("Seconds"), DelaySecondsText(delay));
}

// Below 10 s one decimal is shown: 15 gives "about 7.5 s a caption", and 100 gives "about 50 s a
// caption".
std::string DelaySecondsText(double delayPeriod) {
  const double seconds = delayPeriod / 2;
  char text[64];
  std::snprintf(text, sizeof text, seconds < 10 ? "about %.1f s a caption" : "about %.0f s a caption", seconds);
  return text;
}

// After this the switch holds only 1 or 2: checked stores 2 (titles only) and unchecked stores 1.
void OptionsCheckClicked(Atlas& atlas) {
  atlas.state.settings.DisplaySwitch[kSwitchAutoDisplayText] = atlas.forms.Options->Get("Check3").checked ? 2 : 1;
}

// The form holds both pages at once. Page one uses Label1(0..1) for headings and Label2 with the
// sparse indices 0, 1, 2, 3 and 12. Page two, UseHeading and Use(0..5), is made hidden. Scaling is
// left to ShowHelp.
std::unique_ptr<Form> MakeHelpForm() {
  auto f = std::make_unique<Form>("HelpAt");
  f->caption = "Help for the TEMPORAMA Sequence screen";
  f->maximised = true;
  f->controlBox = false;
  f->backColor = kBlack;
  f->Add(CloseButton(8, 16, 76, 45));
  const Font heading = kSansBold8;
  auto text = [&](int index, std::string caption, int top, int width, int height) {
    Control c = Label("Label2", index, std::move(caption), kYellow, kBlack, 0, top, width, height);
    c.transparent = true;
    f->Add(c);
  };
  f->Add(Label("Label1", 0, "Display Problems", kCyan, kBlack, 104, 24, 161, 33, heading));
  text(1,
       "The appearance of the screens in this program (text displays, button, label and icon sizes and positions "
       "etc.) is determined in part by your Windows settings. You may wish to alter your Windows set up to improve "
       "the overall apperarance.",
       72, 580, 48);
  text(12,
       "Some combinations of Windows graphics drivers and video cards may produce \"map leakage\" with some of the "
       "displays.",
       136, 585, 32);
  text(0,
       "If you experience this problem try changing the screen driver or your screen resolution (the number of dots "
       "on the screen) in your Windows system settings (via SETUP, CONTROL PANEL or SET RES). ",
       184, 577, 48);
  f->Add(Label("Label1", 1, "Program speed", kCyan, kBlack, 104, 248, 161, 33, heading));
  text(3, "Time delays determine animation speed and the period of display in \"AUTOMATIC MODE\"", 296, 569, 41);
  text(2,
       "If you wish to change the delay period (which may be affected by factors like connection to a network) try "
       "changing the settings by selecting OPTIONS from the main screen.",
       344, 577, 57);

  // A second page: how to use the atlas, shown in place of the first.
  Control more = Button("MorePage", "Using the atlas >>", 440, 404, 150, 30, kSansBold8);
  f->Add(more);
  Control useHeading = Label("UseHeading", 0, "Using the atlas", kCyan, kBlack, 104, 24, 300, 33, heading);
  useHeading.visible = false;
  f->Add(useHeading);
  const char* const kUse[] = {
      "Start with The Full Script, which plays all of history, or Select an era for one of its turning points. "
      "From a command line: temporama --date 1453, or temporama --era 13.",
      "Click the map, or press Right, Space or Enter, to move on to the next event. A click on a region's "
      "name, a town or an icon tells what it is.",
      "Left, or Back under the map, steps back to the event before. Page Up and Page Down go to the previous or "
      "next era; Ctrl+Left and Ctrl+Right go a century back or on. G, or Go to date, takes a date such as 1453, "
      "1453-05-29, 500 BC or 3.6m BC.",
      "The timeline under the map holds the whole script, one segment for each era: click or drag it to move "
      "in time. Play moves on by itself, holding each caption 8 s at 1x, 4 s at 2x, 2 s at 4x or 1 s at 8x; "
      "P plays or pauses.",
      "D shows the detail of the event in the caption; H, or a right-click, lists who held the place under the "
      "pointer; Esc quits the run. On the main menu: R The Full Script, E the eras, A automatic mode, O "
      "options, F1 help, B about, Q quit, G go to a date; in the era list Up, Down, Enter and Esc.",
      "Ctrl+F finds events, states and towns by name. Ctrl+S saves the map as a picture, Ctrl+C copies it "
      "and Ctrl+P prints it.",
  };
  // Use(5) is narrower so that it ends at 430, left of the MorePage button at 440. Its rows, 400
  // to 448, share those of the button, 404 to 434.
  const int tops[] = {72, 128, 184, 256, 328, 400};
  for (int i = 0; i < 6; ++i) {
    Control c =
        Label("Use", i, kUse[i], kYellow, kBlack, 0, tops[i], i == 5 ? 430 : 585, i == 4 ? 64 : (i == 5 ? 48 : 56));
    c.transparent = true;
    c.visible = false;
    f->Add(c);
  }
  return f;
}

namespace {

// Turns the help screen to its other page.
void TurnHelpPage(Form& f) {
  // The page shown is read from UseHeading's visibility, so each call turns to the other page.
  // Label2 is walked to its highest index with a Has test because its indices jump from 3 to 12.
  const bool toUse = !f.Get("UseHeading").visible;
  for (int i = 0; i <= f.HighestMember("Label2"); ++i)
    if (f.Has("Label2", i)) f.Get("Label2", i).visible = !toUse;
  for (int i = 0; i <= 1; ++i) f.Get("Label1", i).visible = !toUse;
  f.Get("UseHeading").visible = toUse;
  for (int i = 0; i < 6; ++i) f.Get("Use", i).visible = toUse;
  f.Get("MorePage").caption = toUse ? "<< Display and speed" : "Using the atlas >>";
}

}  // namespace

std::unique_ptr<Form> MakeAboutForm(const std::string& version) {
  auto f = std::make_unique<Form>("AboutTem");
  f->caption = "About TEMPORAMA";
  f->maximised = true;
  f->backColor = kBlack;
  const Font body{"MS Sans Serif", 9.75, true, false};
  Control title = Label("Label1", 0, "TEMPORAMA", kLime, kBlack, 256, 8, 89, 19, kSerifBold12);
  title.wordWrap = false;
  title.autoSize = true;
  f->Add(title);
  f->Add(Label("Label3", 0,
               "TEMPORAMA is an interactive historical atlas that illustrates historical events and developments "
               "using dynamically changing political maps",
               kSilver, kBlack, 24, 32, 593, 41, body));
  f->Add(Label("Label2", 0,
               "It is based on a database of over 8000 historical events covering all regions of the world and the "
               "whole period of human history from 3.5 million BC to the present day.",
               kSilver, kBlack, 24, 88, 593, 41, body));
  // Our own lines: the modules, the version and the data sources with their licences.
  f->Add(Label("Label4", 0,
               "Free to copy, share and improve under the GNU General Public License, version 3 or later. "
               "Its modules: The Full Script, 22 eras of world history, and the data toolkit temporama-data.",
               kYellow, kBlack, 24, 144, 593, 41, body));
  f->Add(Label("Label5", 0, "TEMPORAMA version " + version, kLime, kBlack, 24, 200, 593, 20, body));
  f->Add(Label("Label8", 0, "Borders: historical-basemaps (A. Ourednik and contributors), GPL-3.0.", kSilver, kBlack,
               24, 224, 593, 20, body));
  f->Add(Label("Label6", 0,
               "While I have attempted to ensure historical accuracy I am not a professional historian. The modules "
               "are intended to be simple and fun to use .... I hope you enjoy using them!",
               kSilver, kBlack, 24, 256, 593, 41, body));
  f->Add(Label("Label7", 0, "Coasts, seas, lakes, rivers and towns: made with Natural Earth (public domain).", kCyan,
               kBlack, 24, 320, 593, 20, body));
  f->Add(Label("Label9", 0, "This program writes no file and keeps nothing between runs.", kSilver, kBlack, 24, 344,
               593, 20, body));
  f->Add(CloseButton(504, 416, 112, 34));
  return f;
}

// A new form is built at each opening, so the help always opens on its first page.
void ShowHelp(Atlas& atlas) {
  atlas.forms.HelpAt = MakeHelpForm();
  ScaleForm(atlas.ui, *atlas.forms.HelpAt, atlas.state.display.TextScale);
  ShowModal(atlas, *atlas.forms.HelpAt);
  DestroyDialog(atlas, atlas.forms.HelpAt);
}

void ShowAbout(Atlas& atlas, const std::string& version) {
  atlas.forms.AboutTem = MakeAboutForm(version);
  ScaleForm(atlas.ui, *atlas.forms.AboutTem, atlas.state.display.TextScale);
  Control& title = atlas.forms.AboutTem->Get("Label1");
  // Once ScaleForm has run, the title's own caption goes through SetCaption again, the same call
  // the other auto-sized labels get their captions from.
  SetCaption(atlas.ui, title, title.caption);
  ShowModal(atlas, *atlas.forms.AboutTem);
  DestroyDialog(atlas, atlas.forms.AboutTem);
}

// Forms are matched by address, each pointer tested for null first. Any click on a dialog returns
// true, but only the named controls act. Hiding the form is what ends its ShowModal loop.
bool DialogControlClicked(Atlas& atlas, Form& form, Control& control) {
  if (atlas.forms.Options && &form == atlas.forms.Options.get()) {
    if (control.name == "Command1") form.visible = false;
    if (control.name == "Check3") OptionsCheckClicked(atlas);
    return true;
  }
  if ((atlas.forms.HelpAt && &form == atlas.forms.HelpAt.get()) ||
      (atlas.forms.AboutTem && &form == atlas.forms.AboutTem.get())) {
    if (control.name == "Command1") form.visible = false;  // destroyed by the code that showed it
    if (control.name == "MorePage") TurnHelpPage(form);
    return true;
  }
  return false;
}

// For the Options and help forms the request is reported as handled, but nothing hides them, so
// they stay open until their own buttons are pressed.
bool DialogCloseRequested(Atlas& atlas, Form& form) {
  // Only the about screen has a close box of its own; it acts like "Close".
  if (atlas.forms.AboutTem && &form == atlas.forms.AboutTem.get()) {
    form.visible = false;
    return true;
  }
  return (atlas.forms.Options && &form == atlas.forms.Options.get()) ||
         (atlas.forms.HelpAt && &form == atlas.forms.HelpAt.get());
}

}  // namespace temporama
