#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/FloodFill.h"
#include "platform/PackedPixels.h"
#include "platform/Rgb.h"

namespace temporama {

// A drawing surface of 32-bit RGB pixels, origin top left, y downward.
//
// It holds a kept image and an unkept overlay. With keep drawing on (the
// default) drawing goes into the kept image; with it off, drawing is shown
// over the kept image but not kept, and a clear while off removes only the
// overlay. Reading a pixel gives what is shown. A clip rectangle, while set,
// limits which pixels may change.
class Surface {
 public:
  Surface() = default;
  Surface(int width, int height);

  void Resize(int width, int height);  // clears everything
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Drawing.
  void SetPixel(int x, int y, Rgb colour);
  Rgb Pixel(int x, int y) const;                          // kNoColour outside the surface
  void Line(int x1, int y1, int x2, int y2, Rgb colour);  // 8-connected, both ends drawn
  void RectOutline(int x1, int y1, int x2, int y2, Rgb colour);
  void Clear();
  // Removes the unkept overlay only, whatever keep drawing is.
  void ClearOverlay();
  // Paints every pixel reachable from (x, y) through 4-neighbours without
  // entering a pixel of `border`; nothing when the seed itself is `border`.
  void BorderFill(int x, int y, Rgb fill, Rgb border);
  void FillAll(Rgb colour);
  // How many pixels the last BorderFill painted (data checks use it to find
  // fills that escape their region).
  std::size_t LastFillPixels() const {
    return lastFillPixels_;
  }  // paints the whole surface (clip ignored): picture backgrounds

  void SetKeepDrawing(bool on) { keepDrawing_ = on; }
  bool KeepDrawing() const { return keepDrawing_; }

  // Only pixels with x1 <= x < x2 and y1 <= y < y2 change while set. Corners
  // given in reverse order are put in order.
  void SetClip(int x1, int y1, int x2, int y2);
  void RemoveClip() { clip_.reset(); }
  std::optional<PixelRect> Clip() const { return clip_; }

  // The shown image as one row-major buffer (kept image with the overlay
  // over it), for backends and PNG output.
  std::vector<Rgb> ShownPixels() const;
  // Everything drawn (kept image, overlay, keep drawing, clip), packed
  // small to be put back later exactly as it was.
  struct Saved {
    PackedPixels kept, overlay;
    bool overlayUsed = false, keepDrawing = true;
    std::optional<PixelRect> clip;
    std::size_t Bytes() const { return kept.Bytes() + overlay.Bytes(); }
  };
  Saved Save() const;
  void Restore(const Saved& saved);  // takes the saved size

  // Counter bumped by every change, so that a backend can tell when to repaint.
  std::uint64_t Generation() const { return generation_; }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  bool Writable(int x, int y) const;
  void Put(int x, int y, Rgb colour);
  PixelRect WritableRect() const;

  // Overlay pixels carry this bit when present.
  static constexpr std::uint32_t kOverlayPresent = 0x01000000u;

  int width_ = 0, height_ = 0;
  std::vector<Rgb> kept_;
  std::vector<std::uint32_t> overlay_;
  bool overlayUsed_ = false;
  bool keepDrawing_ = true;
  std::optional<PixelRect> clip_;
  std::uint64_t generation_ = 0;
  std::size_t lastFillPixels_ = 0;
  FloodFiller filler_;
};

}  // namespace temporama
