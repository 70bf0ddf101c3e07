#pragma once
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Form.h"
#include "platform/qt/InputAction.h"
#include "platform/qt/WidgetControl.h"

namespace temporama {

// The top-level window of one form. It paints the form's surface at 1:1 and
// the windowless controls over it in drawing order (a maximised form centred
// across a window wider than it, on margins of the form's back colour;
// positions reported to the atlas are the form's), holds a real widget for
// each button, list box, text box and check box, and records the user's
// input as InputActions. Sync brings it in step with the model; between
// syncs nothing here reads the model except painting.
class FormWindow : public QWidget {
 public:
  using Sink = std::function<void(InputAction)>;

  // `owner`, when given, is the window this one belongs to: it stays above
  // it. The form must outlive the window. `deviceRatio` is the screen's
  // device pixels per window pixel: the form is laid out in the device's
  // pixels and painted 1:1 on them, its widgets and window placed and sized
  // in window pixels.
  FormWindow(Form& form, Sink sink, QWidget* owner, double deviceRatio = 1);
  ~FormWindow() override;

  Form& Model() const { return form_; }

  // Applies what changed in the model since the last sync: window state,
  // widgets, and a repaint of the changed parts (at most one frame per
  // kFrameMs; the surface may be large). Cheap when nothing changed.
  void Sync();
  // Paints whatever is waiting to be painted, now.
  void RepaintNow();

  // Writes a user's input into the model (selection, check state, text) and
  // returns the control it was for, or nullptr when that control is gone,
  // hidden or disabled, so that the input is dropped.
  Control* ApplyUserInput(const InputAction& action);

  // The widget of a real control, for tests; nullptr when there is none.
  QWidget* WidgetOf(const std::string& name, int index = 0) const;
  // Where the form's pixel (0, 0) lies in the window, in window pixels.
  QPoint Origin() const { return origin_; }

  // Shortest time between two repaints caused by model changes; longer when
  // painting is slow.
  static constexpr int kFrameMs = 15;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  using Key = std::pair<std::string, int>;
  struct WindowlessEntry {
    const Control* control;
    Control painted;  // the control as last painted
    std::uint64_t pixelsGeneration;
  };
  // The form as last applied to the window (visibility, window flags and
  // modality are compared with the window itself).
  struct WindowState {
    std::string caption;
    bool maximised = false;
    int left = 0, top = 0, width = 0, height = 0;
    Rgb backColor = kBlack;
  };

  void SyncStructure();
  void SyncWindow();
  void SyncWidgets();
  void SyncWindowless();
  void ApplyGeometry();
  void ShowMaximised();
  void UpdateOrigin();
  void Restack();
  void Invalidate(const QRect& area);
  // Form pixels to window pixels (the smallest area that covers them) and
  // back (every form pixel the window area touches).
  QRect ToWindow(const QRect& area) const;
  QRegion ToForm(const QRegion& region) const;
  // A window pixel count in form pixels, and back, to the nearest.
  int FormPixels(double windowPixels) const;
  int WindowPixels(double formPixels) const;
  void InvalidateAll();
  void Flush();
  void Post(InputAction::Kind kind, int x, int y);
  void PostAt(InputAction::Kind kind, const QPointF& at);
  void PostKey(const QKeyEvent& event);

  Form& form_;
  Sink sink_;
  // The last key press posted, by its time and key: a key seen by a widget
  // and then by the window is one press.
  using KeySeen = std::pair<quint64, int>;
  KeySeen lastKey_{0, 0};

  std::uint64_t structure_ = ~std::uint64_t{0};
  std::map<Key, std::unique_ptr<WidgetControl>> widgets_;
  std::vector<std::pair<Control*, WidgetControl*>> widgetList_;
  std::vector<WindowlessEntry> windowless_;

  WindowState applied_;
  bool firstSync_ = true;
  bool focusTextBox_ = false;  // shown since the last sync: give its text box the keyboard
  Qt::WindowFlags appliedFlags_;
  Qt::WindowModality appliedModality_ = Qt::NonModal;
  QSize frameExtra_;   // outer size minus client size, once the frame is known
  QPoint origin_;      // the form's pixel (0, 0) in the window
  QPoint formOrigin_;  // the same in form pixels, which are the device's
  double ratio_ = 1;   // form (device) pixels per window pixel

  // The surface as an image, rebuilt when its generation moves on.
  QImage image_;
  std::uint64_t imageGeneration_ = 0;
  bool imageValid_ = false;
  std::uint64_t surfaceGeneration_ = 0;
  int surfaceWidth_ = -1, surfaceHeight_ = -1;

  QRegion pending_;    // changed, not yet handed to Qt
  QRegion requested_;  // handed to Qt with update(), not yet painted
  QTimer frameTimer_;
  QElapsedTimer sincePaint_;
  qint64 lastPaintMs_ = 0;
};

}  // namespace temporama
