#include "shell/GoToDateWindow.h"

#include "atlas/MainForm.h"
#include "shell/TimeMoves.h"

namespace temporama {
namespace {

constexpr int kWidth = 330, kHeight = 150;

Form& GoToDateForm(Atlas& atlas) {
  if (atlas.forms.GoToDate) return *atlas.forms.GoToDate;
  auto f = std::make_unique<Form>("GoToDate");
  f->caption = "Go to date";
  f->modal = true;
  f->backColor = MakeRgb(192, 192, 192);
  f->width = kWidth;
  f->height = kHeight;
  f->Add(MakeLabel("Prompt", 0, "A date: 1453, 1453-05-29, 500 BC, -500, 3.6m BC", kSansBold8, kBlack,
                   MakeRgb(192, 192, 192), true, Align::Left, 12, 10, kWidth - 40, 18));
  f->Add(MakeTextBox("DateText", 12, 34, kWidth - 40, 24));
  Control go = MakeButton("Go", 0, "Go", kWidth / 2 - 100, 70, 80, 27);
  go.defaultButton = true;
  f->Add(go);
  Control cancel = MakeButton("Cancel", 0, "Cancel", kWidth / 2 + 4, 70, 80, 27);
  cancel.cancelButton = true;
  f->Add(cancel);
  // As large against the screen as the other texts; centred on the map.
  ScaleForm(atlas.ui, *f, atlas.state.display.TextScale);
  f->left = std::max(0, static_cast<int>(atlas.state.display.MapWidth - f->width) / 2);
  f->top = std::max(0, static_cast<int>(atlas.state.display.MapHeight - f->height) / 2);
  atlas.forms.GoToDate = std::move(f);
  atlas.ui.AttachForm(*atlas.forms.GoToDate);
  return *atlas.forms.GoToDate;
}

}  // namespace

void ShowGoToDate(Atlas& atlas) {
  Form& f = GoToDateForm(atlas);
  f.visible = true;
  atlas.ui.Refresh();
}

bool IsGoToDateForm(const Atlas& atlas, const Form& form) {
  return atlas.forms.GoToDate && &form == atlas.forms.GoToDate.get();
}

std::optional<double> GoToDateClicked(Atlas& atlas, Control& control) {
  if (control.name == "Cancel") {
    CloseGoToDate(atlas);
    return std::nullopt;
  }
  if (control.name != "Go") return std::nullopt;
  const DateCheck check = CheckScriptDate(atlas.forms.GoToDate->Get("DateText").caption);
  if (!check.date) {
    atlas.ui.MessageBox(check.message);
    return std::nullopt;
  }
  CloseGoToDate(atlas);
  return check.date;
}

void CloseGoToDate(Atlas& atlas) {
  if (!atlas.forms.GoToDate) return;
  atlas.forms.GoToDate->visible = false;
  atlas.ui.DetachForm(*atlas.forms.GoToDate);
  atlas.forms.GoToDate.reset();
}

}  // namespace temporama
