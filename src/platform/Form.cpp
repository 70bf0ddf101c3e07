#include "platform/Form.h"

#include <algorithm>
#include <stdexcept>

namespace temporama {

Control& Form::Add(Control control) {
  if (control.z == 0) control.z = ++nextZ_ * 100;
  auto key = std::make_pair(control.name, control.index);
  ++structure_;
  return controls_.insert_or_assign(key, std::move(control)).first->second;
}

void Form::CopyLookFrom(const Form& other) {
  caption = other.caption;
  visible = other.visible;
  modal = other.modal;
  maximised = other.maximised;
  controlBox = other.controlBox;
  takesKeyboard = other.takesKeyboard;
  left = other.left;
  top = other.top;
  width = other.width;
  height = other.height;
  backColor = other.backColor;
  const bool sameControls =
      std::equal(controls_.begin(), controls_.end(), other.controls_.begin(), other.controls_.end(),
                 [](const auto& a, const auto& b) { return a.first == b.first; });
  controls_ = other.controls_;
  // Picture boxes are not shared between the copies.
  for (auto& [key, control] : controls_)
    if (control.pixels) control.pixels = std::make_shared<Surface>(*control.pixels);
  nextZ_ = other.nextZ_;
  if (!sameControls) ++structure_;
}

Form Form::CopyWithoutSurface() const {
  Form copy(name_);
  copy.CopyLookFrom(*this);
  return copy;
}

Control* Form::Find(std::string_view name, int index) {
  auto it = controls_.find(std::pair<std::string_view, int>(name, index));
  return it == controls_.end() ? nullptr : &it->second;
}

const Control* Form::Find(std::string_view name, int index) const { return const_cast<Form*>(this)->Find(name, index); }

Control& Form::Get(std::string_view name, int index) {
  Control* control = Find(name, index);
  if (!control)
    throw std::out_of_range("form " + name_ + " has no control " + std::string(name) + "(" + std::to_string(index) +
                            ")");
  return *control;
}

const Control& Form::Get(std::string_view name, int index) const { return const_cast<Form*>(this)->Get(name, index); }

Control& Form::Create(const std::string& name, int index) {
  auto it = controls_.find(std::pair<std::string_view, int>(name, index));
  if (it != controls_.end()) return it->second;
  Control copy = Get(name, 0);
  copy.index = index;
  copy.visible = false;
  copy.z = Get(name, 0).z + std::min(index, 99);  // members stack above member 0
  if (copy.pixels) copy.pixels = std::make_shared<Surface>(*copy.pixels);
  ++structure_;
  return controls_.emplace(std::make_pair(name, index), std::move(copy)).first->second;
}

void Form::Destroy(const std::string& name, int index) {
  if (index == 0) return;  // member 0 lives as long as the form
  if (controls_.erase({name, index}) > 0) ++structure_;
}

void Form::DestroyMembersAbove0(const std::string& name) {
  for (auto it = controls_.begin(); it != controls_.end();) {
    if (it->first.first == name && it->first.second > 0) {
      it = controls_.erase(it);
      ++structure_;
    } else {
      ++it;
    }
  }
}

int Form::HighestMember(const std::string& name) const {
  int highest = -1;
  for (const auto& [key, control] : controls_)
    if (key.first == name) highest = std::max(highest, key.second);
  return highest;
}

std::vector<const Control*> Form::InDrawingOrder() const {
  std::vector<const Control*> out;
  out.reserve(controls_.size());
  for (const auto& [key, control] : controls_) out.push_back(&control);
  std::stable_sort(out.begin(), out.end(), [](const Control* a, const Control* b) { return a->z < b->z; });
  return out;
}

std::vector<Control*> Form::All() {
  std::vector<Control*> out;
  for (auto& [key, control] : controls_) out.push_back(&control);
  return out;
}

Control* Form::WindowlessAt(int x, int y) {
  Control* best = nullptr;
  for (auto& [key, control] : controls_) {
    // Shapes and lines take no clicks: a click on them reaches the form.
    if (!control.visible || control.kind == ControlKind::Line || control.kind == ControlKind::Shape) continue;
    if (!control.Windowless() || !control.Contains(x, y)) continue;
    if (!best || control.z > best->z) best = &control;
  }
  return best;
}

}  // namespace temporama
