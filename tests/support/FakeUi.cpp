/*
 * Implements the fake window system's bookkeeping and the simulated user's actions. Forms are
 * listed once each, and the clock gains one tick per time reading and `ticksPerYield` ticks per
 * yield. Each simulated input goes to the installed input handler and does nothing while no
 * handler is set. Yield is where the scripted user in `onYield` runs, so tests drive the program
 * through the program's own wait loops.
 */
#include "support/FakeUi.h"

#include <algorithm>
#include <cmath>

namespace temporama::test {

void FakeUi::AttachForm(Form& form) {
  // A form attached twice stays listed once.
  if (std::find(forms.begin(), forms.end(), &form) == forms.end()) forms.push_back(&form);
}

void FakeUi::DetachForm(Form& form) { forms.erase(std::remove(forms.begin(), forms.end(), &form), forms.end()); }

int FakeUi::TimeOfDay() {
  ++ticks;
  // Seconds of the day from ticks: for example, 90000 ticks gives 90, and the count wraps to 0
  // after 86400 seconds.
  return static_cast<int>((ticks / kTicksPerSecond) % 86400);
}

void FakeUi::Yield() {
  ++yields;
  ticks += ticksPerYield;
  // The user does not act again while already acting (a click handler that
  // itself yields).
  if (onYield && !inUser_) {
    // The flag is set around the call so that a yield made from inside `onYield` skips the script
    // instead of nesting it.
    inUser_ = true;
    onYield(*this);
    inUser_ = false;
  }
}

void FakeUi::MessageBox(const std::string& text) {
  messages.push_back(text);
  if (onMessageBox) onMessageBox(*this, text);
}

TextSize FakeUi::TextExtent(const Font& font, const std::string& text) {
  // At 8 points a character is round(6.4) = 6 pixels wide and a line is round(12.8) = 13 high, so
  // "Rome" measures 24 x 13.
  const double w = std::round(font.points * 0.8);
  const double h = std::round(font.points * 1.6);
  return {static_cast<int>(w * static_cast<double>(text.size())), static_cast<int>(h)};
}

void FakeUi::Click(Form& form, const std::string& control, int index) {
  if (!handler_) return;
  Control& c = form.Get(control, index);
  // A check box is toggled before the handler runs, so the handler already reads the new state.
  if (c.kind == ControlKind::CheckBox) c.checked = !c.checked;
  handler_->ControlClicked(form, c);
}

void FakeUi::ClickAt(Form& form, int x, int y) {
  if (!handler_) return;
  // The pointer is moved first, so hover state matches the place clicked.
  handler_->PointerMoved(form, x, y);
  if (Control* c = form.WindowlessAt(x, y)) {
    handler_->ControlClicked(form, *c);
  } else {
    handler_->FormClicked(form, x, y);
  }
}

void FakeUi::MoveTo(Form& form, int x, int y) {
  if (handler_) handler_->PointerMoved(form, x, y);
}

void FakeUi::DragTo(Form& form, int x, int y) {
  if (handler_) handler_->PointerDragged(form, x, y);
}

void FakeUi::RightClickAt(Form& form, int x, int y) {
  if (!handler_) return;
  handler_->PointerMoved(form, x, y);
  handler_->FormRightClicked(form, x, y);
}

void FakeUi::PressKey(Form& form, const std::string& key) {
  if (handler_) handler_->KeyPressed(form, key);
}

void FakeUi::TypeText(Form& form, const std::string& control, const std::string& text) {
  Control& c = form.Get(control);
  // The caption is set before TextChanged, so the handler reads the typed text.
  c.caption = text;
  if (handler_) handler_->TextChanged(form, c);
}

void FakeUi::Activate(Form& form) {
  if (handler_) handler_->FormActivated(form);
}

void FakeUi::Close(Form& form) {
  if (handler_) handler_->CloseRequested(form);
}

}  // namespace temporama::test
