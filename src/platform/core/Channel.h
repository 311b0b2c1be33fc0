#pragma once
// A channel: a class-level, ordered list of (instance, operation) reactions. Publishing calls
// every reaction in subscription order on the list as it was when the publication began, so a
// reaction removed meanwhile still runs and one added meanwhile waits for the next publication.
// A component declares its reactions once (Component::Listen) rather than pairing these calls.
#include <cstring>
#include <memory>
#include <vector>

namespace td {

template <class... Args>
class Channel {
 public:
  template <class C>
  using Operation = void (C::*)(Args...);

  template <class C>
  void Subscribe(C* instance, Operation<C> op) {
    auto next = std::make_shared<List>(list_ ? *list_ : List{});
    next->push_back(MakeReaction(instance, op));
    list_ = std::move(next);
  }

  // Removes the one matching (instance, operation) pair; nothing when there is none.
  template <class C>
  void Unsubscribe(C* instance, Operation<C> op) {
    if (!list_) return;
    Reaction key = MakeReaction(instance, op);
    for (size_t i = 0; i < list_->size(); ++i) {
      if ((*list_)[i].SameAs(key)) {
        auto next = std::make_shared<List>(*list_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list_ = next->empty() ? nullptr : std::move(next);
        return;
      }
    }
  }

  void Publish(Args... args) const {
    if (!list_) return;
    std::shared_ptr<const List> snapshot = list_;  // shares, does not copy
    for (const Reaction& r : *snapshot) r.call(r.instance, r.op, args...);
  }
  void operator()(Args... args) const { Publish(args...); }

  size_t Count() const { return list_ ? list_->size() : 0; }

 private:
  // Room for any member-function pointer (two words on the ABIs we build for).
  static constexpr size_t kOpSize = 2 * sizeof(void*);
  struct Reaction {
    void* instance;
    unsigned char op[kOpSize];
    void (*call)(void*, const unsigned char*, Args...);
    bool SameAs(const Reaction& o) const {
      return instance == o.instance && call == o.call && std::memcmp(op, o.op, kOpSize) == 0;
    }
  };
  using List = std::vector<Reaction>;

  template <class C>
  static Reaction MakeReaction(C* instance, Operation<C> op) {
    static_assert(sizeof(Operation<C>) <= kOpSize);
    Reaction r{};
    r.instance = instance;
    std::memcpy(r.op, &op, sizeof(op));
    r.call = [](void* self, const unsigned char* raw, Args... args) {
      Operation<C> f;
      std::memcpy(&f, raw, sizeof(f));
      (static_cast<C*>(self)->*f)(args...);
    };
    return r;
  }

  std::shared_ptr<const List> list_;
};

}  // namespace td
