#pragma once
// A callable held by value, copied and called as std::function is, but lighter in the download:
// each kind of callable brings one small function that calls it and, unless it is a few plain
// bytes, one that copies, moves and frees it. std::function gives each a class with a table of
// virtual functions and a record of its type, and the game holds hundreds of lambdas.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace td {

template <class Signature>
class Function;

template <class R, class... Args>
class Function<R(Args...)> {
 public:
  Function() noexcept = default;
  Function(std::nullptr_t) noexcept {}
  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, Function> && std::is_invocable_r_v<R, D&, Args...>>>
  Function(F&& f) {
    Emplace<D>(std::forward<F>(f));
  }
  Function(const Function& other) {
    // Held only once the copy is made: a copy that fails leaves an empty one to destroy.
    if (other.manage_)
      other.manage_(Op::kCopy, const_cast<Store&>(other.store_), store_);
    else
      store_ = other.store_;
    call_ = other.call_;
    manage_ = other.manage_;
  }
  Function(Function&& other) noexcept { Take(other); }
  ~Function() { Reset(); }

  Function& operator=(const Function& other) {
    if (this != &other) {
      Function copy(other);
      Reset();
      Take(copy);
    }
    return *this;
  }
  Function& operator=(Function&& other) noexcept {
    if (this != &other) {
      Reset();
      Take(other);
    }
    return *this;
  }
  Function& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, Function> && std::is_invocable_r_v<R, D&, Args...>>>
  Function& operator=(F&& f) {
    Function made(std::forward<F>(f));
    Reset();
    Take(made);
    return *this;
  }

  explicit operator bool() const noexcept { return call_ != nullptr; }
  friend bool operator==(const Function& f, std::nullptr_t) noexcept { return !f; }

  // As std::function's: the callable may change itself (a mutable lambda) though this is const.
  R operator()(Args... args) const {
    if (!call_) std::abort();  // calling an empty one is a fault of the caller, as it is in std::function
    return call_(const_cast<Store&>(store_), std::forward<Args>(args)...);
  }

 private:
  // Room for a callable in place: a lambda holding up to three pointers, as std::function has.
  struct Store {
    alignas(8) unsigned char bytes[3 * sizeof(void*)];
  };
  enum class Op { kCopy, kMove, kDestroy };
  using Call = R (*)(Store&, Args&&...);
  using Manage = void (*)(Op, Store& from, Store& to);

  template <class D>
  static constexpr bool kInPlace = sizeof(D) <= sizeof(Store) && alignof(D) <= alignof(Store) &&
                                   std::is_nothrow_move_constructible_v<D>;
  // Bytes that may be copied as bytes and left without a destructor need no manager at all.
  template <class D>
  static constexpr bool kPlainBytes = kInPlace<D> && std::is_trivially_copyable_v<D>;

  template <class D>
  static D& Held(Store& s) {
    if constexpr (kInPlace<D>)
      return *std::launder(reinterpret_cast<D*>(s.bytes));
    else
      return **std::launder(reinterpret_cast<D**>(s.bytes));
  }

  // A pointer given as such may be null; a function named outright may not.
  template <class F>
  static constexpr bool kMayBeNull =
      std::is_pointer_v<std::remove_reference_t<F>> || std::is_member_pointer_v<std::remove_cvref_t<F>>;

  template <class D, class F>
  void Emplace(F&& f) {
    // A null pointer to a function makes an empty one, as it does a std::function.
    if constexpr (kMayBeNull<F>)
      if (f == nullptr) return;
    if constexpr (kInPlace<D>)
      ::new (static_cast<void*>(store_.bytes)) D(std::forward<F>(f));
    else
      ::new (static_cast<void*>(store_.bytes)) D*(new D(std::forward<F>(f)));
    call_ = [](Store& s, Args&&... args) -> R {
      if constexpr (std::is_void_v<R>)
        std::invoke(Held<D>(s), std::forward<Args>(args)...);
      else
        return std::invoke(Held<D>(s), std::forward<Args>(args)...);
    };
    if constexpr (!kPlainBytes<D>) manage_ = &Manager<D>;
  }

  template <class D>
  static void Manager(Op op, Store& from, Store& to) {
    switch (op) {
      case Op::kCopy:
        if constexpr (kInPlace<D>)
          ::new (static_cast<void*>(to.bytes)) D(Held<D>(from));
        else
          ::new (static_cast<void*>(to.bytes)) D*(new D(Held<D>(from)));
        break;
      case Op::kMove:
        if constexpr (kInPlace<D>) {
          ::new (static_cast<void*>(to.bytes)) D(std::move(Held<D>(from)));
          Held<D>(from).~D();
        } else {
          to = from;  // the pointer moves; the callable stays where it is
        }
        break;
      case Op::kDestroy:
        if constexpr (kInPlace<D>)
          Held<D>(from).~D();
        else
          delete &Held<D>(from);
        break;
    }
  }

  void Reset() noexcept {
    if (manage_) manage_(Op::kDestroy, store_, store_);
    call_ = nullptr;
    manage_ = nullptr;
  }
  // Leaves other empty.
  void Take(Function& other) noexcept {
    call_ = other.call_;
    manage_ = other.manage_;
    if (manage_)
      manage_(Op::kMove, other.store_, store_);
    else
      store_ = other.store_;
    other.call_ = nullptr;
    other.manage_ = nullptr;
  }

  Store store_{};
  Call call_ = nullptr;
  Manage manage_ = nullptr;
};

}  // namespace td
