#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "atlas/Atlas.h"

namespace temporama {

// The number a text begins with: leading blanks skipped, an optional sign,
// digits with an optional decimal fraction and exponent; 0 when the text
// begins with no number.
double LeadingNumber(std::string_view text);

// The largest delay period the Options dialog sets; a larger number gives
// this. It bounds the timed waits: an automatic caption waits at most
// 500 seconds and an animation step lasts at most one second.
constexpr double kMaxDelayPeriod = 1000;

// Shows a form modally: the other windows take no input until it is hidden
// (or the program is closing).
void ShowModal(Atlas& atlas, Form& form);

// The Options dialog, made at its first showing and afterwards only hidden
// and shown again.
void ShowOptions(Atlas& atlas);
void OptionsActivated(Atlas& atlas);
void OptionsTextChanged(Atlas& atlas);
// What a delay period means: "about 50 s a caption".
std::string DelaySecondsText(double delayPeriod);
void OptionsCheckClicked(Atlas& atlas);

// The help and about screens, each made when opened and destroyed by Close.
void ShowHelp(Atlas& atlas);
void ShowAbout(Atlas& atlas, const std::string& version);
std::unique_ptr<Form> MakeHelpForm();
std::unique_ptr<Form> MakeAboutForm(const std::string& version);

// A control of a dialog was clicked or the dialog asked to be closed;
// false when the form is not one of the dialogs.
bool DialogControlClicked(Atlas& atlas, Form& form, Control& control);
bool DialogCloseRequested(Atlas& atlas, Form& form);

}  // namespace temporama
