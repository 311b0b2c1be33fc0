// The engine's callable holder: it must copy, move, call and free what it holds as std::function
// does, whether the callable sits in place, on the heap, or is a few plain bytes.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Function.h"

namespace td {
namespace {

// Counts the copies of a callable alive, so that a leak or a double free shows.
struct Counted {
  explicit Counted(std::shared_ptr<int> alive, int value = 0) : alive(std::move(alive)), value(value) { ++*this->alive; }
  Counted(const Counted& o) : alive(o.alive), value(o.value) { ++*alive; }
  Counted(Counted&& o) noexcept : alive(o.alive), value(o.value) { ++*alive; }
  ~Counted() { --*alive; }
  int operator()(int x) const { return value + x; }
  std::shared_ptr<int> alive;
  int value;
};

// Too large to sit in place: it goes to the heap.
struct Large : Counted {
  using Counted::Counted;
  std::array<double, 8> padding{};
};

template <class Callable>
void ExpectCopiesAndMovesKeepOneLivePerHolder() {
  auto alive = std::make_shared<int>(0);
  {
    Function<int(int)> a = Callable(alive, 10);
    EXPECT_EQ(*alive, 1);
    EXPECT_EQ(a(5), 15);
    Function<int(int)> b = a;  // a copy is its own
    EXPECT_EQ(*alive, 2);
    Function<int(int)> c = std::move(a);
    EXPECT_FALSE(a) << "a moved-from holder is empty";
    EXPECT_EQ(*alive, 2);
    EXPECT_EQ(c(1), 11);
    b = c;  // copy over a full one frees what it held
    EXPECT_EQ(*alive, 2);
    Function<int(int)>& same = b;
    b = same;  // and over itself changes nothing
    EXPECT_EQ(b(2), 12);
    c = nullptr;
    EXPECT_EQ(*alive, 1);
    EXPECT_TRUE(c == nullptr);
    c = std::move(b);
    EXPECT_EQ(*alive, 1);
    EXPECT_EQ(c(0), 10);
  }
  EXPECT_EQ(*alive, 0) << "every copy freed once";
}

TEST(FunctionTest, CallablesInPlaceAndOnTheHeapAreCopiedMovedAndFreedOnce) {
  static_assert(sizeof(Large) > 3 * sizeof(void*));
  ExpectCopiesAndMovesKeepOneLivePerHolder<Counted>();
  ExpectCopiesAndMovesKeepOneLivePerHolder<Large>();
}

int Thrice(int x) { return 3 * x; }

TEST(FunctionTest, EmptyHoldersAndNullPointersAreFalse) {
  int (*none)(int) = nullptr;
  struct Struct {
    int Twice(int x) { return 2 * x; }
  };
  int (Struct::*noMember)(int) = nullptr;
  const Function<int(int)> cases[] = {Function<int(int)>(), Function<int(int)>(nullptr), Function<int(int)>(none)};
  for (const auto& f : cases) EXPECT_FALSE(f);
  // A function named outright, and a pointer to one that is set, are callables like any other.
  int (*some)(int) = &Thrice;
  const Function<int(int)> named = Thrice, pointed = some;
  EXPECT_TRUE(named && pointed);
  EXPECT_EQ(named(2) + pointed(1), 9);
  EXPECT_FALSE((Function<int(Struct*, int)>(noMember)));
  Function<int(Struct*, int)> member = &Struct::Twice;
  Struct s;
  EXPECT_EQ(member(&s, 4), 8);
}

TEST(FunctionTest, PlainBytesCopyAndAMutableLambdaKeepsItsStatePerCopy) {
  int calls = 0;
  Function<void()> count = [&calls] { ++calls; };
  Function<void()> again = count;
  count();
  again();
  EXPECT_EQ(calls, 2);

  Function<int()> next = [n = 0]() mutable { return ++n; };
  EXPECT_EQ(next(), 1);
  Function<int()> copy = next;
  EXPECT_EQ(next(), 2);
  EXPECT_EQ(copy(), 2) << "the copy carries the state as it was, then goes its own way";
  EXPECT_EQ(copy(), 3);
  EXPECT_EQ(next(), 3);
}

TEST(FunctionTest, ArgumentsPassAsDeclaredAndResultsConvert) {
  std::string seen;
  Function<void(const std::string&)> byReference = [&seen](const std::string& s) { seen = s; };
  const std::string text = "kept";
  byReference(text);
  EXPECT_EQ(seen, "kept");

  auto owned = std::make_unique<int>(7);
  Function<int(std::unique_ptr<int>)> byValue = [](std::unique_ptr<int> p) { return *p; };
  EXPECT_EQ(byValue(std::move(owned)), 7);

  Function<double(int)> widened = [](int x) { return x / 2; };
  EXPECT_EQ(widened(5), 2.0);
  Function<void(int)> discarded = [](int x) { return x; };
  discarded(1);
}

}  // namespace
}  // namespace td
