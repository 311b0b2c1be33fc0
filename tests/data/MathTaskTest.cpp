#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "data/DataTestSupport.h"

namespace td {
namespace {

using testing::SeedWhere;

// The first draws of a task: a, b, then the shape.
std::function<bool(Random&)> Draws(int min, int max, int a, int b, int shape) {
  return [=](Random& r) { return r.Range(min, max) == a && r.Range(min, max) == b && r.Range(0, 101) == shape; };
}

struct TaskWorld : testing::DataWorld {
  TaskWorld() { Loaded(); }
  void Task(int min, int max, int a, int b, int shape) {
    data().SetMin(min);
    data().SetMax(max);
    engine.Rng().Seed(SeedWhere(Draws(min, max, a, b, shape)));
    so().CreateTask();
    ASSERT_EQ(so().FirstOperand(), a);
    ASSERT_EQ(so().SecondOperand(), b);
  }
  std::multiset<int> AnswerSet() const {
    const auto& a = dataSO->Answers();
    return {a.begin(), a.end()};
  }
};

bool OneOf(int v, std::initializer_list<int> options) { return std::find(options.begin(), options.end(), v) != options.end(); }

TEST(MathTask, TheShapeDrawDecidesWhichTermIsHidden) {
  const struct {
    int shape;
    const char* text;
    int right;
    bool resultKnown;
  } cases[] = {
      {0, "x * 7 = 28", 4, true},   {10, "x * 7 = 28", 4, true},  {32, "x * 7 = 28", 4, true},
      {33, "4 * x = 28", 7, true},  {50, "4 * x = 28", 7, true},  {65, "4 * x = 28", 7, true},
      {66, "4 * 7 = x", 28, false}, {80, "4 * 7 = x", 28, false}, {100, "4 * 7 = x", 28, false},
  };
  for (const auto& c : cases) {
    TaskWorld w;
    w.Task(4, 8, 4, 7, c.shape);
    EXPECT_EQ(w.so().TaskStr(), c.text) << c.shape;
    EXPECT_EQ(w.so().RightAnswer(), c.right) << c.shape;
    EXPECT_EQ(w.so().Result(), 28);
    EXPECT_EQ(w.so().IsResultKnown(), c.resultKnown) << c.shape;
    if (c.resultKnown) {
      EXPECT_EQ(w.so().IsFirstOperandKnown(), c.shape >= 33) << c.shape;
    }
  }
}

TEST(MathTask, HiddenFirstOperandGetsNeighboursAndTheSmallerOperandAsSpread) {
  TaskWorld w;
  w.Task(4, 8, 4, 7, 10);
  const auto& a = w.so().Answers();
  std::multiset<int> got(a.begin(), a.end());
  EXPECT_EQ(got.count(4), 1u);
  int near1 = 0, near2 = 0, near4 = 0;
  for (int v : a) {
    near1 += OneOf(v, {3, 5});
    near2 += OneOf(v, {2, 6});
    near4 += OneOf(v, {0, 8});
  }
  EXPECT_EQ(near1, 1);
  EXPECT_EQ(near2, 1);
  EXPECT_EQ(near4, 1);
  EXPECT_EQ(a[static_cast<size_t>(w.so().RightAnswerId())], 4);
}

TEST(MathTask, HiddenResultIsPairedWithTheProductOfANeighbouringOperand) {
  // Before any task hid an operand the spread is b; after one that hid the second operand it is a.
  {
    TaskWorld w;
    w.Task(4, 8, 4, 7, 80);
    const std::multiset<int> got = w.AnswerSet();
    EXPECT_TRUE(got.count(21) + got.count(35) == 1) << "28 ± 7 expected";
  }
  {
    TaskWorld w;
    w.Task(4, 8, 5, 6, 40);  // hides the second operand
    w.Task(4, 8, 4, 7, 80);
    const std::multiset<int> got = w.AnswerSet();
    EXPECT_TRUE(got.count(24) + got.count(32) == 1) << "28 ± 4 expected";
  }
  {
    TaskWorld w;
    w.Task(4, 8, 5, 6, 40);
    w.Task(4, 8, 5, 6, 20);  // then one that hides the first: b again
    w.Task(4, 8, 4, 7, 90);
    const std::multiset<int> got = w.AnswerSet();
    EXPECT_TRUE(got.count(21) + got.count(35) == 1) << "28 ± 7 expected";
  }
}

TEST(MathTask, AnswersMayRepeatAndTheRightIdIsTheFirstButtonShowingIt) {
  // a = 1, b = 5, first operand hidden: spread 1, so the fourth answer can repeat the second.
  TaskWorld w;
  w.data().SetMin(1);
  w.data().SetMax(6);
  bool sawRepeat = false;
  for (uint64_t seed = 1; seed < 200000 && !sawRepeat; ++seed) {
    Random first(seed);
    if (first.Range(1, 6) != 1 || first.Range(1, 6) != 5 || first.Range(0, 101) > 32) continue;
    w.engine.Rng().Seed(seed);
    w.so().CreateTask();
    EXPECT_EQ(w.so().RightAnswer(), 1);
    const std::multiset<int> got = w.AnswerSet();
    sawRepeat = got.count(0) == 2 || got.count(2) == 2;
  }
  EXPECT_TRUE(sawRepeat);

  // An operand of 0 with the first hidden: the right answer 0 (0 ÷ b) and a spread of 0.
  TaskWorld z;
  z.Task(0, 3, 0, 2, 5);
  EXPECT_EQ(z.so().TaskStr(), "x * 2 = 0");
  EXPECT_EQ(z.so().RightAnswer(), 0);
  const auto& a = z.so().Answers();
  EXPECT_EQ(std::count(a.begin(), a.end(), 0), 2);
  const int first = static_cast<int>(std::find(a.begin(), a.end(), 0) - a.begin());
  EXPECT_EQ(z.so().RightAnswerId(), first);

  // Division by a zero operand gives 0.
  TaskWorld d;
  d.Task(0, 3, 2, 0, 5);
  EXPECT_EQ(d.so().TaskStr(), "x * 0 = 0");
  EXPECT_EQ(d.so().RightAnswer(), 0);
}

TEST(MathTask, NegativeNumbersAreWrittenWithALeadingMinus) {
  TaskWorld w;
  w.Task(-3, 0, -3, -2, 40);
  EXPECT_EQ(w.so().TaskStr(), "-3 * x = 6");
  EXPECT_EQ(w.so().RightAnswer(), -2);
}

// The rules as written, draw by draw, to check that a seed replays a task exactly.
struct Replayed {
  std::string text;
  int right = 0;
  std::array<int, 4> answers{};
  int rightId = 0;
};
Replayed Replay(Random& r, int min, int max, bool& firstOperandKnown) {
  Replayed t;
  const int a = r.Range(min, max), b = r.Range(min, max), c = a * b;
  const int shape = r.Range(0, 101);
  bool resultKnown = true;
  if (shape <= 32) {
    firstOperandKnown = false;
    t.text = "x * " + std::to_string(b) + " = " + std::to_string(c);
    t.right = b == 0 ? 0 : c / b;
  } else if (shape <= 65) {
    firstOperandKnown = true;
    t.text = std::to_string(a) + " * x = " + std::to_string(c);
    t.right = a == 0 ? 0 : c / a;
  } else {
    resultKnown = false;
    t.text = std::to_string(a) + " * " + std::to_string(b) + " = x";
    t.right = c;
  }
  const int spread3 = resultKnown ? std::min(a, b) : (firstOperandKnown ? a : b);
  const int spreads[4] = {0, 1, 2, spread3};
  t.answers[0] = t.right;
  for (int i = 1; i < 4; ++i) t.answers[i] = r.Range(0, 2) == 1 ? t.right + spreads[i] : t.right - spreads[i];
  for (int i = 0; i < 4; ++i) std::swap(t.answers[i], t.answers[r.Range(0, 4)]);
  while (t.answers[t.rightId] != t.right) ++t.rightId;
  return t;
}

TEST(MathTask, ASeedReplaysEveryTaskDrawForDraw) {
  const int ranges[][2] = {{1, 10}, {1, 100}, {95, 100}, {-5, 5}};
  for (const auto& range : ranges) {
    TaskWorld w;
    w.data().SetMin(range[0]);
    w.data().SetMax(range[1]);
    w.engine.Rng().Seed(77);
    Random replay(77);
    bool firstKnown = false;
    for (int i = 0; i < 2000; ++i) {
      w.so().CreateTask();
      const Replayed t = Replay(replay, range[0], range[1], firstKnown);
      ASSERT_EQ(w.so().TaskStr(), t.text) << i;
      ASSERT_EQ(w.so().RightAnswer(), t.right) << i;
      ASSERT_EQ(w.so().Answers(), t.answers) << i;
      ASSERT_EQ(w.so().RightAnswerId(), t.rightId) << i;
    }
    EXPECT_EQ(w.engine.Rng().Next(), replay.Next()) << "as many draws as the rules make";
  }
}

TEST(MathTask, OperandsComeFromMinUpToButNotIncludingMax) {
  TaskWorld w;
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    w.so().CreateTask();
    seen.insert(w.so().FirstOperand());
    seen.insert(w.so().SecondOperand());
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
}  // namespace td
