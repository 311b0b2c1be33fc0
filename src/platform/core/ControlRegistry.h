#pragma once
// Named controls, as the driver and tests address them ("UI_LobbyPanel.startBtn",
// "Booster[Health].btn"). The scene registers each control once under its name.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/TypeName.h"

namespace td {

class Component;

// The one place a control's name is spelt. A control that a component's field holds is named for
// the class and the field, both taken from the code (TD_CONTROL), so that a misspelt field does
// not build and a renamed one renames its control.
class ControlName {
 public:
  // "Class.field".
  template <class C>
  static ControlName Field(const char* field) {
    constexpr std::string_view owner = TypeName<C>();
    return Joined(owner.data(), owner.size(), field);
  }
  // "Class[key].field", for one of several components of a class, told apart by key.
  template <class C>
  static ControlName KeyedField(std::string_view key, std::string_view field) {
    return Keyed(TypeName<C>(), key, field);
  }
  // "owner.part", for a control no component's field holds, such as a node a builder keeps to itself.
  static ControlName Local(std::string_view owner, std::string_view part);

  // One element of a list field: "Class.field[index]".
  ControlName At(size_t index) const { return ControlName(text_ + "[" + std::to_string(index) + "]"); }

  const std::string& Text() const { return text_; }
  operator std::string() const { return text_; }
  std::string TakeText() && { return std::move(text_); }

 private:
  explicit ControlName(std::string text) : text_(std::move(text)) {}
  // Spelt out of line: the scene names hundreds of controls, and each name built where it is
  // asked for would put the same string building into the download again.
  static ControlName Keyed(std::string_view owner, std::string_view key, std::string_view part);
  // Local's work for the names TD_CONTROL spells, in plain arguments: the scene spells about a
  // hundred, and each call would otherwise copy two string views to the stack.
  static ControlName Joined(const char* owner, size_t ownerSize, const char* part);
  std::string text_;
};

// The name of the control in field of Class (a field of a base class counts): TD_CONTROL(UI_LobbyPanel, startBtn).
#define TD_CONTROL(Class, field) ::td::ControlName::Field<Class>((static_cast<void>(&Class::field), #field))
// The same for the component of Class told apart by key: TD_KEYED_CONTROL(Booster, "Health", btn).
#define TD_KEYED_CONTROL(Class, key, field) \
  ::td::ControlName::KeyedField<Class>(key, (static_cast<void>(&Class::field), #field))

class ControlRegistry {
 public:
  void Register(std::string name, Component* control) { controls_[std::move(name)] = Handle<Component>(control); }
  // A name made for the purpose hands its text over rather than a copy of it.
  void Register(ControlName name, Component* control) { Register(std::move(name).TakeText(), control); }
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
