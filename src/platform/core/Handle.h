#pragma once
// Anything that points at a node or component from outside holds a Handle: it reads as null once
// the target is gone, where a raw pointer would dangle.
#include <memory>

namespace td {

class Tracked {
 public:
  Tracked() = default;
  // A copy is a new object with a life of its own.
  Tracked(const Tracked&) : life_(std::make_shared<char>(0)) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() = default;
  std::weak_ptr<void> Life() const { return life_; }

 private:
  std::shared_ptr<void> life_ = std::make_shared<char>(0);
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : ptr_(target), life_(target ? target->Life() : std::weak_ptr<void>{}) {}
  template <class U>
  Handle(const Handle<U>& other) : ptr_(other.Get()), life_(other.Get() ? other.Get()->Life() : std::weak_ptr<void>{}) {}

  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // True for a handle that once pointed at the same object, alive or not.
  bool SameTarget(const T* other) const { return ptr_ == other; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace td
