#include "platform/qt/FormWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/FormPlacement.h"
#include "platform/qt/ControlPainter.h"
#include "platform/qt/QtFont.h"

namespace temporama {

FormWindow::FormWindow(Form& form, Sink sink, QWidget* owner, double deviceRatio)
    : QWidget(owner, owner ? Qt::Dialog : Qt::Window),
      form_(form),
      sink_(std::move(sink)),
      ratio_(std::isfinite(deviceRatio) && deviceRatio > 0 ? deviceRatio : 1) {
  appliedFlags_ = windowFlags();
  // Every pixel is painted by paintEvent, so Qt need not clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  frameTimer_.setSingleShot(true);
  QObject::connect(&frameTimer_, &QTimer::timeout, this, [this] { Flush(); });
}

FormWindow::~FormWindow() {
  // The widgets are children of this window: delete them while it exists.
  widgetList_.clear();
  widgets_.clear();
}

void FormWindow::Sync() {
  SyncWindow();
  UpdateOrigin();
  SyncStructure();
  SyncWidgets();
  SyncWindowless();
  // A window just shown takes typing in its first text box (a date, a
  // delay) without a click into it first.
  if (focusTextBox_) {
    focusTextBox_ = false;
    for (auto& [control, widget] : widgetList_) {
      auto* edit = qobject_cast<QLineEdit*>(WidgetOf(control->name, control->index));
      if (edit && edit->isVisible() && edit->isEnabled()) {
        edit->setFocus(Qt::OtherFocusReason);
        break;
      }
    }
  }
  const Surface& s = form_.surface;
  if (s.Width() != surfaceWidth_ || s.Height() != surfaceHeight_) {
    InvalidateAll();
  } else if (s.Generation() != surfaceGeneration_) {
    Invalidate(QRect(0, 0, s.Width(), s.Height()));
  }
  surfaceGeneration_ = s.Generation();
  surfaceWidth_ = s.Width();
  surfaceHeight_ = s.Height();
  firstSync_ = false;
  Flush();
}

void FormWindow::SyncWindow() {
  const Form& f = form_;
  WindowState& a = applied_;
  const bool first = firstSync_;
  if (first || f.caption != a.caption) setWindowTitle(ToQString(f.caption));
  if (first || f.backColor != a.backColor) InvalidateAll();

  // A window that belongs to another is a dialog to the window manager, so
  // that it stays above its owner. Without the control box the window keeps
  // its title bar but loses its system menu and its buttons.
  const Qt::WindowFlags type = parentWidget() ? Qt::Dialog : Qt::Window;
  const Qt::WindowFlags flags = f.controlBox ? type : (type | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  const Qt::WindowModality modality = f.modal ? Qt::ApplicationModal : Qt::NonModal;
  const bool geometryChanged =
      first || f.left != a.left || f.top != a.top || f.width != a.width || f.height != a.height;
  const bool maximisedChanged = first || f.maximised != a.maximised;

  if (!f.visible) {
    if (isVisible()) hide();
  } else {
    // Qt takes window flags and modality only while a window is hidden.
    if (isVisible() && (flags != appliedFlags_ || modality != appliedModality_)) hide();
    if (!isVisible()) {
      if (flags != appliedFlags_) {
        setWindowFlags(flags);
        appliedFlags_ = flags;
      }
      if (modality != appliedModality_) {
        setWindowModality(modality);
        appliedModality_ = modality;
      }
      // A window that belongs to another and does not block it (the Key)
      // comes up beside it without taking the keyboard from it.
      const bool quiet = parentWidget() && !f.modal && !f.takesKeyboard;
      setAttribute(Qt::WA_ShowWithoutActivating, quiet);
      if (f.maximised) {
        ShowMaximised();
      } else {
        ApplyGeometry();
        showNormal();
      }
      raise();
      if (!quiet) activateWindow();
      focusTextBox_ = !quiet;
      InvalidateAll();
    } else if (maximisedChanged) {
      if (f.maximised) {
        ShowMaximised();
      } else {
        showNormal();
        ApplyGeometry();
      }
    } else if (!f.maximised && geometryChanged) {
      ApplyGeometry();
    }
    // The form's size is the outer size; once the window manager has put a
    // frame round the window, the client area is made smaller to match.
    if (!f.maximised) {
      const QSize extra = frameGeometry().size() - geometry().size();
      if (extra != frameExtra_ && extra.width() >= 0 && extra.height() >= 0) {
        frameExtra_ = extra;
        ApplyGeometry();
      }
    }
  }
  a.caption = f.caption;
  a.maximised = f.maximised;
  a.left = f.left;
  a.top = f.top;
  a.width = f.width;
  a.height = f.height;
  a.backColor = f.backColor;
}

void FormWindow::ApplyGeometry() {
  const Form& f = form_;
  if (f.width > 0 && f.height > 0)
    resize(std::max(1, WindowPixels(f.width) - frameExtra_.width()),
           std::max(1, WindowPixels(f.height) - frameExtra_.height()));
  QPoint at(WindowPixels(f.left), WindowPixels(f.top));
  // A form given no position opens centred over the window it belongs to.
  // A placed one keeps its place by its owner's form (the Key by the map's
  // left edge), which sits centred in a window wider than it.
  if (f.left == 0 && f.top == 0 && parentWidget()) {
    const QRect owner = parentWidget()->frameGeometry();
    at = owner.center() - QPoint(WindowPixels(f.width) / 2, WindowPixels(f.height) / 2);
  } else if (const auto* owner = dynamic_cast<const FormWindow*>(parentWidget())) {
    at += owner->Origin();
  }
  move(at);
}

void FormWindow::ShowMaximised() {
  // Without a window manager nothing maximises the window; covering the
  // screen first gives the same client area there.
  if (const QScreen* screen = this->screen()) setGeometry(screen->availableGeometry());
  showMaximized();
}

void FormWindow::UpdateOrigin() {
  const QPoint origin(form_.maximised ? FormLeftInWindow(FormPixels(width()), form_.surface.Width()) : 0, 0);
  if (origin == formOrigin_) return;
  formOrigin_ = origin;
  origin_ = QPoint(WindowPixels(origin.x()), WindowPixels(origin.y()));
  for (auto& entry : widgetList_) entry.second->SetOrigin(formOrigin_);
  InvalidateAll();
}

int FormWindow::FormPixels(double windowPixels) const { return static_cast<int>(std::lround(windowPixels * ratio_)); }

int FormWindow::WindowPixels(double formPixels) const { return static_cast<int>(std::lround(formPixels / ratio_)); }

QRect FormWindow::ToWindow(const QRect& area) const {
  const QRect r = area.translated(formOrigin_);
  if (ratio_ == 1) return r;
  const int left = static_cast<int>(std::floor(r.left() / ratio_)),
            top = static_cast<int>(std::floor(r.top() / ratio_));
  const int right = static_cast<int>(std::ceil((r.left() + r.width()) / ratio_));
  const int bottom = static_cast<int>(std::ceil((r.top() + r.height()) / ratio_));
  return QRect(left, top, right - left, bottom - top);
}

QRegion FormWindow::ToForm(const QRegion& region) const {
  if (ratio_ == 1) return region.translated(-formOrigin_);
  QRegion out;
  for (const QRect& r : region) {
    const int left = static_cast<int>(std::floor(r.left() * ratio_)),
              top = static_cast<int>(std::floor(r.top() * ratio_));
    const int right = static_cast<int>(std::ceil((r.left() + r.width()) * ratio_));
    const int bottom = static_cast<int>(std::ceil((r.top() + r.height()) * ratio_));
    out += QRect(left, top, right - left, bottom - top);
  }
  return out.translated(-formOrigin_);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UpdateOrigin();
}

void FormWindow::SyncStructure() {
  if (form_.StructureGeneration() == structure_) return;
  structure_ = form_.StructureGeneration();
  std::map<Key, std::unique_ptr<WidgetControl>> next;
  widgetList_.clear();
  windowless_.clear();
  for (Control* c : form_.All()) {
    if (c->Windowless()) {
      windowless_.push_back({c, *c, c->pixels ? c->pixels->Generation() : 0});
      continue;
    }
    Key key{c->name, c->index};
    std::unique_ptr<WidgetControl> widget;
    auto it = widgets_.find(key);
    if (it != widgets_.end() && it->second->Kind() == c->kind) {
      widget = std::move(it->second);
    } else {
      widget = std::make_unique<WidgetControl>(this, form_, *c, sink_);
      widget->SetDeviceRatio(ratio_);
      widget->SetOrigin(formOrigin_);
      widget->Widget()->installEventFilter(this);
    }
    widgetList_.emplace_back(c, widget.get());
    next.emplace(std::move(key), std::move(widget));
  }
  // What is left in the old map belongs to controls that are gone.
  widgets_ = std::move(next);
  for (auto& [control, widget] : widgetList_) widget->Sync(*control);
  Restack();
  InvalidateAll();
}

void FormWindow::SyncWidgets() {
  bool restack = false;
  for (auto& [control, widget] : widgetList_) restack |= widget->Sync(*control);
  if (restack) Restack();
}

void FormWindow::Restack() {
  std::vector<WidgetControl*> order;
  order.reserve(widgetList_.size());
  for (auto& entry : widgetList_) order.push_back(entry.second);
  std::stable_sort(order.begin(), order.end(),
                   [](const WidgetControl* a, const WidgetControl* b) { return a->Z() < b->Z(); });
  for (WidgetControl* w : order) w->Widget()->raise();
}

void FormWindow::SyncWindowless() {
  for (WindowlessEntry& e : windowless_) {
    const Control& c = *e.control;
    const std::uint64_t generation = c.pixels ? c.pixels->Generation() : 0;
    if (SamePaint(c, e.painted) && (generation == e.pixelsGeneration || !c.visible)) continue;
    if (c.z != e.painted.z) {
      InvalidateAll();  // the drawing order changed
    } else {
      if (e.painted.visible) Invalidate(PaintedArea(e.painted));
      if (c.visible) Invalidate(PaintedArea(c));
    }
    e.painted = c;
    e.pixelsGeneration = generation;
  }
}

// `area` is in form pixels.
void FormWindow::Invalidate(const QRect& area) {
  if (!area.isEmpty()) pending_ += ToWindow(area);
}

void FormWindow::InvalidateAll() { pending_ = QRegion(rect()); }

void FormWindow::Flush() {
  if (pending_.isEmpty()) return;
  if (!isVisible()) {
    pending_ = QRegion();  // showing the window paints it whole
    return;
  }
  // Painting gets at most about a third of the time while the model keeps
  // changing: a full repaint of a large map takes several milliseconds.
  const qint64 interval = std::max<qint64>(kFrameMs, 2 * lastPaintMs_);
  const qint64 since = sincePaint_.isValid() ? sincePaint_.elapsed() : interval;
  if (since >= interval) {
    frameTimer_.stop();
    update(pending_);
    requested_ += pending_;
    pending_ = QRegion();
  } else if (!frameTimer_.isActive()) {
    frameTimer_.start(static_cast<int>(interval - since));
  }
}

void FormWindow::RepaintNow() {
  frameTimer_.stop();
  // Parts already handed to Qt but not yet painted are painted now too.
  const QRegion region = pending_ + requested_;
  pending_ = QRegion();
  if (isVisible() && !region.isEmpty()) repaint(region);
}

void FormWindow::paintEvent(QPaintEvent* event) {
  QElapsedTimer timer;
  timer.start();
  QPainter p(this);
  // Form pixels from here on, which are the device's: the surface is drawn
  // 1:1 on them. The margins round a centred form are outside the image and
  // take the back colour.
  if (ratio_ != 1) p.scale(1 / ratio_, 1 / ratio_);
  p.translate(formOrigin_);
  const QRegion region = ToForm(event->region());
  const QRect area = region.boundingRect();
  const QColor back = ToQColor(form_.backColor);
  const Surface& s = form_.surface;
  if (s.Width() > 0 && s.Height() > 0) {
    if (!imageValid_ || imageGeneration_ != s.Generation() || image_.width() != s.Width() ||
        image_.height() != s.Height()) {
      CopySurface(s, image_);
      imageGeneration_ = s.Generation();
      imageValid_ = true;
    }
    const QRect onImage = area & image_.rect();
    if (!onImage.isEmpty()) p.drawImage(onImage.topLeft(), image_, onImage);
    for (const QRect& r : region - QRegion(image_.rect())) p.fillRect(r, back);
  } else {
    p.fillRect(area, back);
  }
  for (const Control* c : form_.InDrawingOrder())
    if (c->visible && c->Windowless() && PaintedArea(*c).intersects(area)) PaintWindowless(p, *c);
  requested_ -= event->region();
  lastPaintMs_ = timer.elapsed();
  sincePaint_.restart();
}

void FormWindow::Post(InputAction::Kind kind, int x, int y) {
  InputAction a;
  a.kind = kind;
  a.form = &form_;
  a.x = x;
  a.y = y;
  sink_(std::move(a));
}

// Fractional positions (scaled desktops) go to the nearest pixel, halves to
// even; QPointF::toPoint would round halves away from zero.
void FormWindow::PostAt(InputAction::Kind kind, const QPointF& at) {
  const QPointF onForm = at * ratio_ - QPointF(formOrigin_);
  Post(kind, static_cast<int>(std::nearbyint(onForm.x())), static_cast<int>(std::nearbyint(onForm.y())));
}

void FormWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) PostAt(InputAction::Kind::RightPress, event->position());
  if (event->button() != Qt::LeftButton) return;
  PostAt(InputAction::Kind::Press, event->position());
}

// The second press of a double click is one more click on the map.
void FormWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) mousePressEvent(event);
}

void FormWindow::mouseMoveEvent(QMouseEvent* event) {
  const bool dragging = (event->buttons() & Qt::LeftButton) != 0;
  PostAt(dragging ? InputAction::Kind::Drag : InputAction::Kind::Move, event->position());
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The atlas decides: it hides or detaches the form, or keeps it.
  event->ignore();
  Post(InputAction::Kind::Close, 0, 0);
}

// Enter presses the form's default button and Escape its cancel button, as
// a click would; keys the focused widget uses itself never come here. Other
// keys go to the atlas.
void FormWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter, escape = key == Qt::Key_Escape;
  for (auto& [control, widget] : widgetList_) {
    const bool pressed = (enter && control->defaultButton) || (escape && control->cancelButton);
    if (!pressed || !control->visible || !control->enabled) continue;
    if (auto* button = qobject_cast<QPushButton*>(WidgetOf(control->name, control->index))) {
      button->click();
      event->accept();
      return;
    }
  }
  PostKey(*event);
  event->accept();
}

// Keys reach the atlas whichever widget of the window has the keyboard (a
// list box takes letters for its own search): each widget's key presses are
// seen here first, except a text box's, which are typing.
bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && !qobject_cast<QLineEdit*>(watched)) PostKey(*static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

void FormWindow::PostKey(const QKeyEvent& event) {
  // A key the widget does not use goes on to this window: post it once.
  const KeySeen seen{event.timestamp(), event.keyCombination().toCombined()};
  if (event.isAutoRepeat() || seen == lastKey_) return;
  // A modifier pressed on its way to a combination ("Ctrl" of Ctrl+S) is
  // no key of its own.
  switch (event.key()) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
      return;
    default:
      break;
  }
  lastKey_ = seen;
  const QString text = QKeySequence(event.keyCombination()).toString(QKeySequence::PortableText);
  if (text.isEmpty()) return;
  InputAction a;
  a.kind = InputAction::Kind::Key;
  a.form = &form_;
  a.text = text.toStdString();
  sink_(std::move(a));
}

bool FormWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Post(InputAction::Kind::Activate, 0, 0);
  return QWidget::event(event);
}

Control* FormWindow::ApplyUserInput(const InputAction& a) {
  if (!form_.Has(a.name, a.index)) return nullptr;
  Control& c = form_.Get(a.name, a.index);
  auto it = widgets_.find(Key{a.name, a.index});
  WidgetControl* widget = it != widgets_.end() ? it->second.get() : nullptr;
  // Input that reached a control after the atlas hid or disabled it (a
  // second click queued behind the first) is dropped, as the control could
  // not have taken it; its widget is set back to what the model says.
  bool accepted = c.visible && c.enabled;
  if (accepted) {
    switch (a.kind) {
      case InputAction::Kind::Click:
        break;
      case InputAction::Kind::ListClick:
        accepted = a.row >= 0 && a.row < static_cast<int>(c.items.size());
        if (accepted) c.selected = a.row;
        break;
      case InputAction::Kind::TextEdit:
        c.caption = a.text;
        break;
      case InputAction::Kind::CheckClick:
        c.checked = a.checked;
        break;
      default:
        accepted = false;
        break;
    }
  }
  if (!widget) return accepted ? &c : nullptr;
  if (accepted) {
    widget->NoteUserValue(a.kind, c);
  } else {
    widget->Resync();
  }
  return accepted ? &c : nullptr;
}

QWidget* FormWindow::WidgetOf(const std::string& name, int index) const {
  auto it = widgets_.find(Key{name, index});
  return it != widgets_.end() ? it->second->Widget() : nullptr;
}

}  // namespace temporama
