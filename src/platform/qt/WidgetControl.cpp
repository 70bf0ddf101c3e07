/*
 * Gives each windowed model control a real Qt widget of its kind and keeps that widget in step
 * with the model. The constructor builds the widget hidden and wires its user signal so that it
 * sends an InputAction naming the form, control name and index to the sink. Sync compares the
 * model with shown_, the copy last written, and writes only what differs, with signals blocked so
 * that its own writes raise no input. NoteUserValue and Resync adjust shown_ between syncs.
 * Placement divides form pixels by ratio_ and adds origin_, so SetDeviceRatio must come before the
 * first Sync.
 */
#include "platform/qt/WidgetControl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "platform/qt/QtFont.h"

namespace temporama {

WidgetControl::WidgetControl(QWidget* parent, Form& form, const Control& control, Sink sink) : kind_(control.kind) {
  switch (kind_) {
    case ControlKind::Button:
      widget_ = new QPushButton(parent);
      break;
    case ControlKind::ListBox: {
      auto* list = new QListWidget(parent);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      list->setUniformItemSizes(true);
      widget_ = list;
      break;
    }
    case ControlKind::TextBox:
      widget_ = new QLineEdit(parent);
      break;
    case ControlKind::CheckBox:
      widget_ = new QCheckBox(parent);
      break;
    default:
      // Windowless kinds are painted by the form; an empty widget keeps this
      // object usable should one be passed by mistake.
      widget_ = new QWidget(parent);
      break;
  }
  // Stays hidden until the first Sync, which writes visibility because first_ is still true.
  widget_->hide();
  Connect(form, control, std::move(sink));
}

// Deleting a child widget takes it out of its parent, so the parent window will not delete it a
// second time.
WidgetControl::~WidgetControl() { delete widget_; }

void WidgetControl::Connect(Form& form, const Control& control, Sink sink) {
  // Each action names its control by name and index, which stay valid while
  // the model's Control object may be replaced.
  InputAction base;
  base.form = &form;
  base.name = control.name;
  base.index = control.index;
  switch (kind_) {
    case ControlKind::Button:
      // The widget is the connection's context, so the connection ends with the widget. The lambda
      // holds copies of sink and base and never touches this object.
      QObject::connect(static_cast<QPushButton*>(widget_), &QPushButton::clicked, widget_, [sink, base] {
        InputAction a = base;
        a.kind = InputAction::Kind::Click;
        sink(std::move(a));
      });
      break;
    case ControlKind::ListBox:
      QObject::connect(static_cast<QListWidget*>(widget_), &QListWidget::clicked, widget_,
                       [sink, base](const QModelIndex& index) {
                         // A click that comes with no valid row sends nothing.
                         if (!index.isValid()) return;
                         InputAction a = base;
                         a.kind = InputAction::Kind::ListClick;
                         a.row = index.row();
                         sink(std::move(a));
                       });
      break;
    case ControlKind::TextBox:
      // textEdited fires only for the user's edits, not for setText, so Sync's writes never come
      // back as input.
      QObject::connect(static_cast<QLineEdit*>(widget_), &QLineEdit::textEdited, widget_,
                       [sink, base](const QString& text) {
                         InputAction a = base;
                         a.kind = InputAction::Kind::TextEdit;
                         a.text = text.toStdString();
                         sink(std::move(a));
                       });
      break;
    case ControlKind::CheckBox:
      // clicked carries the state the box has after the click.
      QObject::connect(static_cast<QCheckBox*>(widget_), &QCheckBox::clicked, widget_, [sink, base](bool checked) {
        InputAction a = base;
        a.kind = InputAction::Kind::CheckClick;
        a.checked = checked;
        sink(std::move(a));
      });
      break;
    default:
      break;
  }
}

void WidgetControl::ApplyColours(const Control& m) {
  // Starts from the widget's current palette, so roles not set here keep their values.
  QPalette palette = widget_->palette();
  const QColor fore = ToQColor(m.foreColor), back = ToQColor(m.backColor);
  switch (kind_) {
    case ControlKind::Button:
      palette.setColor(QPalette::Button, back);
      palette.setColor(QPalette::ButtonText, fore);
      break;
    case ControlKind::ListBox:
    case ControlKind::TextBox:
      palette.setColor(QPalette::Base, back);
      palette.setColor(QPalette::Text, fore);
      break;
    case ControlKind::CheckBox:
      // A check box fills its background in its background role, Button.
      widget_->setAutoFillBackground(true);
      palette.setColor(widget_->backgroundRole(), back);
      palette.setColor(QPalette::WindowText, fore);
      break;
    default:
      break;
  }
  widget_->setPalette(palette);
}

// Used only for list boxes. A row out of range, such as -1, or 3 with three rows, clears both the
// selection and the current row.
void WidgetControl::ApplySelection(int selected) {
  auto* list = static_cast<QListWidget*>(widget_);
  if (selected >= 0 && selected < list->count()) {
    list->setCurrentRow(selected);
  } else {
    list->clearSelection();
    list->setCurrentRow(-1);
  }
}

void WidgetControl::SetOrigin(const QPoint& origin) {
  // An unchanged origin would only set the same geometry again.
  if (origin == origin_) return;
  origin_ = origin;
  // Before the first sync the widget has no place yet; that sync gives it.
  if (!first_) widget_->setGeometry(Placed(shown_));
}

QRect WidgetControl::Placed(const Control& m) const {
  // Edges to the nearest window pixel, so that neighbours stay touching.
  auto window = [this](int v) { return static_cast<int>(std::lround(v / ratio_)); };
  const int x = origin_.x() + m.left, y = origin_.y() + m.top;
  const int left = window(x), top = window(y);
  return QRect(left, top, window(x + std::max(m.width, 0)) - left, window(y + std::max(m.height, 0)) - top);
}

// The list compared here is the full set of fields that Sync writes. The picture pixels are not
// among them.
bool WidgetControl::Sync(const Control& m) {
  Control& s = shown_;
  const bool first = first_;
  // Cheap exit for the common case: nothing the widget shows has changed.
  if (!first && m.visible == s.visible && m.enabled == s.enabled && m.left == s.left && m.top == s.top &&
      m.width == s.width && m.height == s.height && m.z == s.z && m.caption == s.caption && m.font == s.font &&
      m.foreColor == s.foreColor && m.backColor == s.backColor && m.items == s.items && m.selected == s.selected &&
      m.checked == s.checked)
    return false;

  // Blocks the widget's signals until Sync returns, so setChecked and setCurrentRow raise no
  // input.
  const QSignalBlocker block(widget_);
  if (first || m.left != s.left || m.top != s.top || m.width != s.width || m.height != s.height)
    widget_->setGeometry(Placed(m));
  // The point size is divided by ratio_ because Qt scales the widget up by that much, which brings
  // the text back to the device size the form was laid out for.
  if (first || !(m.font == s.font)) widget_->setFont(ToQFont(m.font, ratio_));
  if (first || m.foreColor != s.foreColor || m.backColor != s.backColor) ApplyColours(m);
  if (first || m.enabled != s.enabled) widget_->setEnabled(m.enabled);

  switch (kind_) {
    case ControlKind::Button:
      if (first || m.caption != s.caption) static_cast<QPushButton*>(widget_)->setText(ToQString(m.caption));
      break;
    case ControlKind::CheckBox: {
      auto* box = static_cast<QCheckBox*>(widget_);
      if (first || m.caption != s.caption) box->setText(ToQString(m.caption));
      if (first || m.checked != s.checked) box->setChecked(m.checked);
      break;
    }
    case ControlKind::TextBox: {
      auto* edit = static_cast<QLineEdit*>(widget_);
      const QString text = ToQString(m.caption);
      // Only a different text is written, which keeps the cursor in place.
      if ((first || m.caption != s.caption) && edit->text() != text) edit->setText(text);
      break;
    }
    case ControlKind::ListBox: {
      auto* list = static_cast<QListWidget*>(widget_);
      // Rebuilding the rows drops the selection, so new items always bring the selection back too.
      const bool itemsChanged = first || m.items != s.items;
      if (itemsChanged) {
        QStringList rows;
        rows.reserve(static_cast<qsizetype>(m.items.size()));
        for (const std::string& item : m.items) rows.append(ToQString(item));
        list->clear();
        list->addItems(rows);
      }
      if (itemsChanged || m.selected != s.selected) ApplySelection(m.selected);
      break;
    }
    default:
      break;
  }
  // Visibility is set after the content, so a widget that is being shown already has its place,
  // font and text.
  if (first || m.visible != s.visible) widget_->setVisible(m.visible);

  // The first sync never reports a z change.
  const bool zChanged = !first && m.z != s.z;
  // Keep only what Sync compares; the picture pixels are not ours to hold.
  s = m;
  s.pixels.reset();
  first_ = false;
  return zChanged;
}

// Only the field the user changed is taken over. Example: the user typed "ab" and the model took
// "ab", so shown_.caption becomes "ab" and the next Sync makes no setText call. Other kinds change
// nothing.
void WidgetControl::NoteUserValue(InputAction::Kind kind, const Control& m) {
  switch (kind) {
    case InputAction::Kind::TextEdit:
      shown_.caption = m.caption;
      break;
    case InputAction::Kind::ListClick:
      shown_.selected = m.selected;
      break;
    case InputAction::Kind::CheckClick:
      shown_.checked = m.checked;
      break;
    default:
      break;
  }
}

}  // namespace temporama
