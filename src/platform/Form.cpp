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

bool Form::Has(const std::string& name, int index) const { return controls_.count({name, index}) > 0; }

Control& Form::Get(const std::string& name, int index) {
  auto it = controls_.find({name, index});
  if (it == controls_.end())
    throw std::out_of_range("form " + name_ + " has no control " + name + "(" + std::to_string(index) + ")");
  return it->second;
}

const Control& Form::Get(const std::string& name, int index) const {
  return const_cast<Form*>(this)->Get(name, index);
}

Control& Form::Create(const std::string& name, int index) {
  auto it = controls_.find({name, index});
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
