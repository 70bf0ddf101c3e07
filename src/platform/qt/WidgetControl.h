#pragma once
#include <QWidget>
#include <functional>

#include "platform/Control.h"
#include "platform/Form.h"
#include "platform/qt/InputAction.h"

namespace temporama {

// A control shown as a real Qt widget: a button (QPushButton), list box
// (QListWidget), text box (QLineEdit) or check box (QCheckBox), child of its
// form's window. The model stays the truth: Sync writes to the widget what
// the model changed since the previous sync, and the widget's own input is
// reported as InputActions, never written into the model here.
class WidgetControl {
 public:
  using Sink = std::function<void(InputAction)>;

  WidgetControl(QWidget* parent, Form& form, const Control& control, Sink sink);
  ~WidgetControl();
  WidgetControl(const WidgetControl&) = delete;
  WidgetControl& operator=(const WidgetControl&) = delete;

  ControlKind Kind() const { return kind_; }
  QWidget* Widget() const { return widget_; }
  int Z() const { return shown_.z; }

  // Brings the widget in step with the model. Programmatic changes fire no
  // input. Returns true when the control's z changed, so that the form
  // restacks its widgets.
  bool Sync(const Control& model);

  // Called after the model took over a value the user entered (text,
  // selection, check state): that value is already on screen, so the next
  // sync must not write it back over what the user is still typing.
  void NoteUserValue(InputAction::Kind kind, const Control& model);
  // Writes everything to the widget at the next sync: for input that was
  // dropped, after which the widget may show a state the model never took.
  void Resync() { first_ = true; }
  // Where the form's pixel (0, 0) lies in its window, in form pixels: the
  // widget is placed that much further right and down than the control says.
  void SetOrigin(const QPoint& origin);
  // Form pixels per window pixel: the screen's device pixel ratio, as forms
  // are laid out in the device's pixels. Set before the first sync.
  void SetDeviceRatio(double ratio) { ratio_ = ratio; }

 private:
  void Connect(Form& form, const Control& control, Sink sink);
  void ApplyColours(const Control& model);
  void ApplySelection(int selected);
  // The widget's place in its window for the control's place on the form.
  QRect Placed(const Control& model) const;

  ControlKind kind_;
  QWidget* widget_ = nullptr;
  Control shown_;  // the model as last written to the widget
  bool first_ = true;
  QPoint origin_;
  double ratio_ = 1;
};

}  // namespace temporama
