#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Control.h"
#include "platform/Surface.h"

namespace temporama {

// A window: its caption and look, its controls and, for the main window, the
// drawing surface under them. Control arrays are controls sharing a name;
// member 0 is made at design time and further members are copies of it.
class Form {
 public:
  explicit Form(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  std::string caption;
  bool visible = false;
  bool modal = false;
  bool maximised = false;
  bool controlBox = true;  // the window's own close button
  // A window the user types into as soon as it opens: it takes the keyboard
  // when shown, though it belongs to the main window (others beside it, such
  // as the Key, leave the keyboard where it was).
  bool takesKeyboard = false;
  int left = 0, top = 0, width = 0, height = 0;  // outer size, used when not maximised
  Rgb backColor = kBlack;
  Surface surface;  // the drawing surface of the client area (empty when unused)

  // Adds a design-time control; its z is the order of addition unless set.
  Control& Add(Control control);
  bool Has(std::string_view name, int index = 0) const { return Find(name, index) != nullptr; }
  // The control or array member, or nullptr when there is none.
  Control* Find(std::string_view name, int index = 0);
  const Control* Find(std::string_view name, int index = 0) const;
  // The control or array member; throws std::out_of_range when missing,
  // which is a programming error.
  Control& Get(std::string_view name, int index = 0);
  const Control& Get(std::string_view name, int index = 0) const;
  // Creates member `index` of an array as a copy of member 0, hidden; an
  // existing member is reused as it is.
  Control& Create(const std::string& name, int index);
  void Destroy(const std::string& name, int index);
  // Destroys every member of the array above 0.
  void DestroyMembersAbove0(const std::string& name);
  int HighestMember(const std::string& name) const;

  // Makes this form look as `other` does: its properties and controls, with
  // picture boxes' pixels copied, but not its drawing surface. Snapshots of
  // a run keep forms this way (a copy made with an empty surface).
  void CopyLookFrom(const Form& other);
  // A copy of the form without its drawing surface.
  Form CopyWithoutSurface() const;

  // Every control in drawing order (lowest z first).
  std::vector<const Control*> InDrawingOrder() const;
  std::vector<Control*> All();
  // The topmost visible label or picture box under a pixel, or nullptr.
  // Shapes and lines take no clicks.
  Control* WindowlessAt(int x, int y);

  // Bumped when controls are added or removed, so a backend can resync.
  std::uint64_t StructureGeneration() const { return structure_; }

 private:
  std::string name_;
  // Ordered by name, then member number; looked up without making a
  // string, as the atlas does so for every event it plays.
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      const int c = std::string_view(a.first).compare(std::string_view(b.first));
      return c < 0 || (c == 0 && a.second < b.second);
    }
  };
  std::map<std::pair<std::string, int>, Control, KeyLess> controls_;
  int nextZ_ = 0;
  std::uint64_t structure_ = 0;
};

}  // namespace temporama
