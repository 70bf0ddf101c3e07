#include "platform/qt/QtUi.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QTime>
#include <QUrl>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/qt/FormPicture.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtFont.h"

namespace temporama {

int ScreenHeightOverride(const char* value) {
  if (!value) return 0;
  const char* end = value + std::strlen(value);
  int height = 0;
  const auto [rest, error] = std::from_chars(value, end, height);
  if (error != std::errc() || rest != end || height < 240 || height > 4320) return 0;
  return height;
}

QtUi::QtUi() {
  idleTimer_.setSingleShot(true);
  idleTimer_.setTimerType(Qt::PreciseTimer);
  idleTimer_.setInterval(1);
  // Windows are hidden and destroyed by the atlas; Qt must not end the
  // application on its own when the last one goes.
  QGuiApplication::setQuitOnLastWindowClosed(false);
}

QtUi::~QtUi() {
  if (hourglass_) QGuiApplication::restoreOverrideCursor();
  // Later windows may belong to earlier ones: destroy them first.
  while (!windows_.empty()) windows_.pop_back();
}

FormWindow* QtUi::WindowOf(const Form& form) const {
  for (const auto& w : windows_)
    if (&w->Model() == &form) return w.get();
  return nullptr;
}

void QtUi::AttachForm(Form& form) {
  if (WindowOf(form)) return;
  // The first window (the main window) owns the later ones, which then stay
  // above it and go with it.
  QWidget* owner = windows_.empty() ? nullptr : windows_.front().get();
  windows_.push_back(std::make_unique<FormWindow>(
      form, [this](InputAction a) { Post(std::move(a)); }, owner, DeviceRatio()));
  windows_.back()->Sync();
}

void QtUi::DetachForm(Form& form) {
  auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return &w->Model() == &form; });
  if (it == windows_.end()) return;
  FormWindow* gone = it->get();
  // Windows it owns must not be destroyed with it: they become free windows.
  for (auto& w : windows_) {
    if (w->parentWidget() == gone) {
      const bool shown = w->isVisible();
      w->setParent(nullptr, w->windowFlags());
      if (shown) w->show();
    }
  }
  // Input still waiting for the form goes with it; a new form may later get
  // the same address.
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const InputAction& a) { return a.form == &form; }),
               queue_.end());
  windows_.erase(it);
}

double QtUi::DeviceRatio() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double ratio = screen ? screen->devicePixelRatio() : 1;
  return std::isfinite(ratio) && ratio > 0 ? ratio : 1;
}

// The atlas lays its forms out in the device's pixels, so that on a screen
// Qt scales (a device pixel ratio of 2) the map is drawn at the device's
// resolution, not scaled up from half of it.
int QtUi::ScreenHeight() const {
  if (int height = ScreenHeightOverride(std::getenv("TEMPORAMA_SCREEN_HEIGHT"))) return height;
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    return static_cast<int>(std::lround(screen->size().height() * DeviceRatio()));
  return 480;
}

int QtUi::ScreenWidth() const {
  // A maximised window covers the available area (the screen less any
  // panels), which is where the form is centred.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    return static_cast<int>(std::lround(screen->availableGeometry().width() * DeviceRatio()));
  return 0;
}

int QtUi::TimeOfDay() { return QTime::currentTime().msecsSinceStartOfDay() / 1000; }

void QtUi::SyncAll() {
  for (const auto& w : windows_) w->Sync();
}

void QtUi::Yield() {
  SyncAll();
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (dispatcher && !dispatcher->processEvents(QEventLoop::AllEvents)) {
    // Nothing was pending: sleep until something happens, for at most about
    // a millisecond, so that a wait for the user costs no CPU.
    idleTimer_.start();
    dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    idleTimer_.stop();
  }
  Deliver();
}

void QtUi::RunUntil(const std::function<bool()>& finished) {
  for (;;) {
    // Input may already be waiting (it came during the caller's last yield).
    Deliver();
    SyncAll();
    if (finished()) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

void QtUi::Refresh() {
  SyncAll();
  for (const auto& w : windows_) w->RepaintNow();
}

void QtUi::Post(InputAction action) {
  // Pointer moves (and drags) between two other inputs only matter at their
  // last point.
  const bool move = action.kind == InputAction::Kind::Move || action.kind == InputAction::Kind::Drag;
  if (move && !queue_.empty() && queue_.back().kind == action.kind && queue_.back().form == action.form) {
    queue_.back().x = action.x;
    queue_.back().y = action.y;
    return;
  }
  queue_.push_back(std::move(action));
}

void QtUi::Deliver() {
  // A handler may yield, and the inner Yield delivers the input that came
  // meanwhile; each action is taken off the queue before it is handled.
  while (!queue_.empty()) {
    InputAction a = std::move(queue_.front());
    queue_.pop_front();
    FormWindow* window = WindowOf(*a.form);
    if (!window || !handler_) continue;
    Form& form = *a.form;
    switch (a.kind) {
      case InputAction::Kind::Press:
        handler_->PointerMoved(form, a.x, a.y);
        if (!WindowOf(form)) break;  // the handler let the form go
        if (Control* c = form.WindowlessAt(a.x, a.y)) {
          handler_->ControlClicked(form, *c);
        } else {
          handler_->FormClicked(form, a.x, a.y);
        }
        break;
      case InputAction::Kind::Move:
        handler_->PointerMoved(form, a.x, a.y);
        break;
      case InputAction::Kind::Drag:
        handler_->PointerDragged(form, a.x, a.y);
        break;
      case InputAction::Kind::RightPress:
        handler_->PointerMoved(form, a.x, a.y);
        if (WindowOf(form)) handler_->FormRightClicked(form, a.x, a.y);
        break;
      case InputAction::Kind::Key:
        handler_->KeyPressed(form, a.text);
        break;
      case InputAction::Kind::Click:
      case InputAction::Kind::ListClick:
      case InputAction::Kind::CheckClick:
        if (Control* c = window->ApplyUserInput(a)) handler_->ControlClicked(form, *c);
        break;
      case InputAction::Kind::TextEdit:
        if (Control* c = window->ApplyUserInput(a)) handler_->TextChanged(form, *c);
        break;
      case InputAction::Kind::Activate:
        handler_->FormActivated(form);
        break;
      case InputAction::Kind::Close:
        handler_->CloseRequested(form);
        break;
    }
  }
}

void QtUi::MessageBox(const std::string& text) {
  Refresh();
  // The box is centred over the active window of ours, else over the first
  // one shown (the main window).
  QWidget* parent = nullptr;
  for (const auto& w : windows_) {
    if (!w->isVisible()) continue;
    if (!parent || w->isActiveWindow()) parent = w.get();
    if (w->isActiveWindow()) break;
  }
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("TEMPORAMA"), ToQString(text), QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  WithArrow([&] { box.exec(); });
}

void QtUi::WithArrow(const std::function<void()>& dialog) {
  if (hourglass_) QGuiApplication::restoreOverrideCursor();
  dialog();
  if (hourglass_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

QWidget* QtUi::DialogParent(const Form& form) const {
  FormWindow* window = WindowOf(form);
  return window && window->isVisible() ? window : nullptr;
}

std::optional<Ui::PictureFile> QtUi::AskPictureFile(const std::string& suggestedName,
                                                    const std::vector<std::string>& sizes) {
  Refresh();
  if (saveFolder_.isEmpty()) {
    saveFolder_ = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (saveFolder_.isEmpty() || !QDir(saveFolder_).exists()) saveFolder_ = QDir::homePath();
  }
  // The sizes are offered as the file types, which every file dialog
  // (Qt's own or the desktop's) can show.
  QStringList filters;
  for (const std::string& size : sizes) filters << "PNG picture, " + ToQString(size) + " (*.png)";
  if (filters.isEmpty()) filters << QStringLiteral("PNG picture (*.png)");
  QString path, chosen = filters.front();
  QWidget* parent = nullptr;
  for (const auto& w : windows_)
    if (w->isVisible()) {
      parent = w.get();
      break;
    }
  WithArrow([&] {
    path =
        QFileDialog::getSaveFileName(parent, QStringLiteral("Save the map as a picture"),
                                     QDir(saveFolder_).filePath(ToQString(suggestedName)), filters.join(";;"), &chosen);
  });
  if (path.isEmpty()) return std::nullopt;  // cancelled
  // The picture is PNG whatever the name says; a name without an ending
  // gets the one that tells it.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
  saveFolder_ = QFileInfo(path).absolutePath();
  const qsizetype size = std::max<qsizetype>(0, filters.indexOf(chosen));
  return PictureFile{path.toStdString(), static_cast<std::size_t>(size)};
}

bool QtUi::SaveFormImage(Form& form, const std::string& path) {
  Refresh();
  const QImage picture = FormPicture(form);
  QString error;
  if (!SavePicturePng(picture, ToQString(path), &error)) {
    MessageBox("The map could not be saved to " + QDir::toNativeSeparators(ToQString(path)).toStdString() + ": " +
               error.toStdString());
    return false;
  }
  return true;
}

bool QtUi::CopyFormImage(Form& form) {
  Refresh();
  const QImage picture = FormPicture(form);
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (picture.isNull() || !clipboard) return false;
  clipboard->setImage(picture);
  return true;
}

bool QtUi::PrintFormImage(Form& form, const std::string& caption) {
  Refresh();
  const QImage picture = FormPicture(form);
  if (picture.isNull()) return false;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("TEMPORAMA"));
  printer.setPageOrientation(picture.width() > picture.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
  bool accepted = false;
  WithArrow([&] {
    QPrintDialog dialog(&printer, DialogParent(form));
    dialog.setWindowTitle(QStringLiteral("Print the map"));
    accepted = dialog.exec() == QDialog::Accepted;
  });
  if (!accepted) return false;
  if (!PrintPicture(printer, picture, ToQString(caption))) {
    const QString file = printer.outputFileName();
    MessageBox(file.isEmpty() ? "The map could not be printed on " + printer.printerName().toStdString() + "."
                              : "The map could not be printed to " + QDir::toNativeSeparators(file).toStdString() +
                                    ": the file cannot be written.");
    return false;
  }
  return true;
}

TextSize QtUi::TextExtent(const Font& font, const std::string& text) {
  const QFontMetrics metrics(ToQFont(font));
  const QStringList lines = ToQString(text).split(QLatin1Char('\n'));
  int width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  const int height = metrics.height() + metrics.lineSpacing() * static_cast<int>(lines.size() - 1);
  return {width, height};
}

bool QtUi::OpenUrl(const std::string& url) { return QDesktopServices::openUrl(QUrl(ToQString(url), QUrl::StrictMode)); }

void QtUi::SetPointer(Pointer pointer) {
  const bool hourglass = pointer == Pointer::Hourglass;
  if (hourglass == hourglass_) return;
  if (hourglass) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
  hourglass_ = hourglass;
}

}  // namespace temporama
