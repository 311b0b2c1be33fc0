#pragma once
// Named controls, as the driver and tests address them ("UI_LobbyPanel.startBtn",
// "Booster[Health].btn"). The scene registers each control once under its name.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Handle.h"

namespace td {

class Component;

class ControlRegistry {
 public:
  void Register(std::string name, Component* control) { controls_[std::move(name)] = Handle<Component>(control); }
  // Null for an unknown name or a control that is gone.
  Component* Find(std::string_view name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second.Get();
  }
  const std::map<std::string, Handle<Component>, std::less<>>& All() const { return controls_; }

 private:
  std::map<std::string, Handle<Component>, std::less<>> controls_;
};

}  // namespace td
