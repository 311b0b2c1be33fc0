#pragma once
// A channel: a class-level, ordered list of (instance, operation) reactions. Publishing calls
// every reaction in subscription order on the list as it was when the publication began, so a
// reaction removed meanwhile still runs and one added meanwhile waits for the next publication.
// A component declares its reactions once (Component::Listen) rather than pairing these calls.
#include <cstring>
#include <memory>
#include <vector>

namespace td {

// What does not depend on the payload lives once, in ChannelBase: every channel and every
// (class, operation) pair would otherwise carry its own copy of the list's bookkeeping.
class ChannelBase {
 public:
  size_t Count() const { return list_ ? list_->size() : 0; }

 protected:
  // Room for any member-function pointer (two words on the ABIs we build for).
  static constexpr size_t kOpSize = 2 * sizeof(void*);
  // call is the payload's own trampoline, kept under one pointer type and cast back to it.
  using ErasedCall = void (*)();
  struct Reaction {
    void* instance;
    unsigned char op[kOpSize];
    ErasedCall call;
    bool SameAs(const Reaction& o) const {
      return instance == o.instance && call == o.call && std::memcmp(op, o.op, kOpSize) == 0;
    }
  };
  using List = std::vector<Reaction>;

  void Join(const Reaction& r);
  // Removes the one matching reaction; nothing when there is none.
  void Leave(const Reaction& r);

  std::shared_ptr<const List> list_;
};

template <class... Args>
class Channel : public ChannelBase {
 public:
  template <class C>
  using Operation = void (C::*)(Args...);

  template <class C>
  void Subscribe(C* instance, Operation<C> op) {
    Join(MakeReaction(instance, op));
  }

  // Removes the one matching (instance, operation) pair; nothing when there is none.
  template <class C>
  void Unsubscribe(C* instance, Operation<C> op) {
    Leave(MakeReaction(instance, op));
  }

  void Publish(Args... args) const {
    if (!list_) return;
    std::shared_ptr<const List> snapshot = list_;  // shares, does not copy
    for (const Reaction& r : *snapshot) reinterpret_cast<Call>(r.call)(r.instance, r.op, args...);
  }
  void operator()(Args... args) const { Publish(args...); }

 private:
  using Call = void (*)(void*, const unsigned char*, Args...);

  template <class C>
  static Reaction MakeReaction(C* instance, Operation<C> op) {
    static_assert(sizeof(Operation<C>) <= kOpSize);
    Reaction r{};
    r.instance = instance;
    std::memcpy(r.op, &op, sizeof(op));
    Call call = [](void* self, const unsigned char* raw, Args... args) {
      Operation<C> f;
      std::memcpy(&f, raw, sizeof(f));
      (static_cast<C*>(self)->*f)(args...);
    };
    r.call = reinterpret_cast<ErasedCall>(call);
    return r;
  }
};

}  // namespace td
