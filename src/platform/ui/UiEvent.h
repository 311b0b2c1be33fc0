#pragma once
// A control's listener list (a button's onClick, a field's onSubmit). Invoking runs the listeners
// in the order added, on the list as it was when the call began, so a listener that removes or
// adds others changes only the next call.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/CloneMap.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Function.h"

namespace td {

template <class... Args>
class UiEvent {
 public:
  using Function = ::td::Function<void(Args...)>;

  void AddListener(Function f) {
    if (!f) return;
    Listener l;
    l.free = std::move(f);
    Append(std::move(l));
  }
  // A component's operation: skipped once the component is gone, and a clone of the control
  // calls the clone of the component when both came from the same template.
  template <class C>
  void AddListener(C* owner, void (C::*op)(Args...)) {
    static_assert(std::is_base_of_v<Component, C>, "listener owners are components; use a function otherwise");
    if (!owner || !op) return;
    Listener l;
    l.owner = Handle<Component>(owner);
    l.bound = [op](Component* self, Args... args) { (static_cast<C*>(self)->*op)(args...); };
    Append(std::move(l));
  }
  void RemoveAllListeners() { list_.reset(); }
  size_t ListenerCount() const { return list_ ? list_->size() : 0; }

  void Invoke(Args... args) const {
    if (!list_) return;
    std::shared_ptr<const List> snapshot = list_;
    for (const Listener& l : *snapshot) {
      if (l.free) {
        l.free(args...);
      } else if (Component* c = l.owner.Get()) {
        l.bound(c, args...);
      }
    }
  }

  void RemapReferences(const CloneMap& map) {
    if (!list_) return;
    auto next = std::make_shared<List>(*list_);
    for (Listener& l : *next)
      if (!l.free) l.owner = map.Map(l.owner);
    list_ = std::move(next);
  }

 private:
  struct Listener {
    Function free;
    Handle<Component> owner;
    ::td::Function<void(Component*, Args...)> bound;
  };
  using List = std::vector<Listener>;

  void Append(Listener l) {
    auto next = std::make_shared<List>(list_ ? *list_ : List{});
    next->push_back(std::move(l));
    list_ = std::move(next);
  }

  std::shared_ptr<const List> list_;
};

}  // namespace td
