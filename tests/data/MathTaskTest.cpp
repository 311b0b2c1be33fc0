/*
 * Checks multiplication tasks: which term is hidden, which four answers are shown and which random
 * draws are made. Most tests search for a seed whose first draws are the wanted ones, seed the
 * engine with it and create a task, so the draw order in the helpers has to match that of
 * CreateTask. Replay works the rules out a second time and runs beside the engine on an equal
 * seed. Whether the first operand was known carries over from one task to the next and sets the
 * spread when the result is hidden.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>

#include "data/DataTestSupport.h"

namespace td {
namespace {

using testing::SeedWhere;

// The first draws of a task: a, b, then the shape.
std::function<bool(Random&)> Draws(int min, int max, int a, int b, int shape) {
  // The && chain fixes the order of the draws and stops at the first mismatch. The upper bound of
  // Range is exclusive, so the shape runs from 0 to 100.
  return [=](Random& r) { return r.Range(min, max) == a && r.Range(min, max) == b && r.Range(0, 101) == shape; };
}

struct TaskWorld : testing::DataWorld {
  TaskWorld() { Loaded(); }
  // Seeding comes right before CreateTask, so the task starts at the first draw of the seed found.
  // A failed ASSERT here leaves only this helper, and the calling test goes on.
  void Task(int min, int max, int a, int b, int shape) {
    data().SetMin(min);
    data().SetMax(max);
    engine.Rng().Seed(SeedWhere(Draws(min, max, a, b, shape)));
    so().CreateTask();
    ASSERT_EQ(so().FirstOperand(), a);
    ASSERT_EQ(so().SecondOperand(), b);
  }
  // The answers are shuffled, so they are compared without order; a multiset still shows a
  // duplicate.
  std::multiset<int> AnswerSet() const {
    const auto& a = dataSO->Answers();
    return {a.begin(), a.end()};
  }
};

bool OneOf(int v, std::initializer_list<int> options) { return std::find(options.begin(), options.end(), v) != options.end(); }

TEST(MathTask, TheShapeDrawDecidesWhichTermIsHidden) {
  // The rows sit on both sides of each limit: 0 to 32 hides the first operand, 33 to 65 the
  // second, 66 to 100 the result.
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
    // With the result hidden the flag keeps its value from an earlier task, so it says nothing
    // about this one.
    if (c.resultKnown) {
      EXPECT_EQ(w.so().IsFirstOperandKnown(), c.shape >= 33) << c.shape;
    }
  }
}

TEST(MathTask, HiddenFirstOperandGetsNeighboursAndTheSmallerOperandAsSpread) {
  TaskWorld w;
  // The right answer is 4 and the offsets are 1, 2 and min(4, 7) = 4, each up or down: 3 or 5, 2
  // or 6, 0 or 8.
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
    // The offsets 1 and 2 give only 26, 27, 29 or 30, so 21 or 35 can come from the operand spread
    // alone.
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

// The draws of a task up to its three wrong answers: a, b, the shape, then each answer's side
// (true for above the right answer).
std::function<bool(Random&)> Draws(int min, int max, int a, int b, int shape, std::array<bool, 3> up) {
  // The inner predicate has to run first on the same generator: it uses up the first three draws
  // and leaves the sides next.
  return [=](Random& r) {
    if (!Draws(min, max, a, b, shape)(r)) return false;
    for (bool side : up)
      if ((r.Range(0, 2) == 1) != side) return false;
    return true;
  };
}

// A wrong answer that would repeat one before it moves outward on its own side to the nearest
// number not shown yet; the draws, and so the right answer, stay as they were.
TEST(MathTask, EveryTaskShowsFourDistinctAnswers) {
  const struct {
    const char* what;
    int min, max, a, b, shape;
    std::array<bool, 3> up;
    std::multiset<int> expected;
  } cases[] = {
      {"no repeat: 4 and 7, first hidden", 4, 8, 4, 7, 10, {true, false, true}, {4, 5, 2, 8}},
      {"1 * x = 3: the fourth repeats 2, then 1 is shown, so 0", 1, 6, 1, 3, 40, {false, false, false}, {3, 2, 1, 0}},
      {"1 * x = 3 upward: 4 repeated, 5 shown, so 6", 1, 6, 1, 3, 40, {true, true, true}, {3, 4, 5, 6}},
      {"1 * x = 3, the fourth on the other side", 1, 6, 1, 3, 40, {true, false, false}, {3, 4, 1, 2}},
      {"x * 5 = 5: 0 repeated, -1 free", 1, 6, 1, 5, 10, {false, true, false}, {1, 0, 3, -1}},
      {"x * 5 = 5: 2 repeated, 3 shown, so 4", 1, 6, 1, 5, 10, {true, true, true}, {1, 2, 3, 4}},
      {"an operand of 0: the spread 0 steps off the right answer", 0, 3, 0, 2, 5, {true, false, true}, {0, 1, -2, 2}},
      {"an operand of 0, downward all the way", 0, 3, 0, 2, 5, {false, false, false}, {0, -1, -2, -3}},
      {"hidden result: a neighbouring product never repeats", 4, 8, 4, 7, 80, {false, true, true}, {28, 27, 30, 35}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TaskWorld w;
    w.data().SetMin(c.min);
    w.data().SetMax(c.max);
    // The search covers the three sides too, which Task does not pin, so the steps of Task are
    // repeated here. For 0 and 2 with sides up, down, up: 0 + 1 = 1, 0 - 2 = -2, then 0 + 0
    // repeats the right answer, 1 is shown, and 2 is taken.
    w.engine.Rng().Seed(SeedWhere(Draws(c.min, c.max, c.a, c.b, c.shape, c.up)));
    w.so().CreateTask();
    ASSERT_EQ(w.so().FirstOperand(), c.a);
    ASSERT_EQ(w.so().SecondOperand(), c.b);
    EXPECT_EQ(w.AnswerSet(), c.expected);
    const auto& a = w.so().Answers();
    EXPECT_EQ(std::count(a.begin(), a.end(), w.so().RightAnswer()), 1);
    EXPECT_EQ(a[static_cast<size_t>(w.so().RightAnswerId())], w.so().RightAnswer());
  }

  // Division by a zero operand gives 0.
  TaskWorld d;
  // The drawn first operand is 2, yet the right answer is 0, because 0 / 0 is never computed.
  d.Task(0, 3, 2, 0, 5);
  EXPECT_EQ(d.so().TaskStr(), "x * 0 = 0");
  EXPECT_EQ(d.so().RightAnswer(), 0);
}

TEST(MathTask, AHundredThousandTasksEachShowFourDistinctAnswers) {
  // Narrow ranges and ranges around zero make the offsets collide often; 0..2 draws only the
  // operands 0 and 1.
  const int ranges[][2] = {{1, 10}, {1, 6}, {1, 100}, {95, 100}, {-5, 5}, {0, 2}};
  // 16667 tasks for each of the six ranges, 100002 in all.
  constexpr int kTasks = 100000 / 6 + 1;
  for (const auto& range : ranges) {
    TaskWorld w;
    w.data().SetMin(range[0]);
    w.data().SetMax(range[1]);
    w.engine.Rng().Seed(static_cast<uint64_t>(range[1] * 1000 + range[0] + 7));
    for (int i = 0; i < kTasks; ++i) {
      w.so().CreateTask();
      const std::multiset<int> got = w.AnswerSet();
      ASSERT_EQ(std::set<int>(got.begin(), got.end()).size(), 4u) << w.so().TaskStr() << " in " << range[0] << ".." << range[1];
      ASSERT_EQ(w.so().Answers()[static_cast<size_t>(w.so().RightAnswerId())], w.so().RightAnswer()) << w.so().TaskStr();
    }
  }
}

TEST(MathTask, NegativeNumbersAreWrittenWithALeadingMinus) {
  TaskWorld w;
  // The upper bound 0 is not drawn, so both operands are negative: -3 * -2 = 6, and 6 / -3 gives
  // back -2.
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
// The caller owns firstOperandKnown and passes the same variable for every task: a task with a
// hidden result reads what an earlier one left and does not change it.
Replayed Replay(Random& r, int min, int max, bool& firstOperandKnown) {
  Replayed t;
  // Declarators are initialised from left to right, so a is drawn before b.
  const int a = r.Range(min, max), b = r.Range(min, max), c = a * b;
  const int shape = r.Range(0, 101);
  bool resultKnown = true;
  if (shape <= 32) {
    firstOperandKnown = false;
    t.text = "x * " + std::to_string(b) + " = " + std::to_string(c);
    // c is a multiple of b, so the division is exact; the test for 0 keeps it from dividing by
    // zero.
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
  // For 4 and 7 the third offset is 4 when an operand is hidden. When the result is hidden it is 4
  // if the first operand was last known, else 7.
  const int spread3 = resultKnown ? std::min(a, b) : (firstOperandKnown ? a : b);
  const int spreads[4] = {0, 1, 2, spread3};
  t.answers[0] = t.right;
  for (size_t i = 1; i < 4; ++i) {
    const bool up = r.Range(0, 2) == 1;
    // A negative spread turns the sides round: right answer 4, spread -3, drawn up gives 1, which
    // is below, so a repeat has to step down.
    int v = up ? t.right + spreads[i] : t.right - spreads[i];
    // A repeat moves away from the right answer on its own side (the drawn one for a spread of 0).
    const int away = up == (spreads[i] >= 0) ? 1 : -1;
    // Only the i places already filled are searched. They hold at most three values, so the walk
    // ends after a few steps.
    while (std::find(t.answers.begin(), t.answers.begin() + static_cast<long>(i), v) != t.answers.begin() + static_cast<long>(i))
      v += away;
    t.answers[i] = v;
  }
  // One draw for each place, even when it swaps with itself; leaving that draw out would shift
  // every later task.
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
    // Both generators are seeded after loading, so draws made while loading cannot set them apart.
    w.engine.Rng().Seed(77);
    Random replay(77);
    // Starts as in a fresh world, where no operand has been known yet, and lives across the loop.
    bool firstKnown = false;
    for (int i = 0; i < 2000; ++i) {
      w.so().CreateTask();
      const Replayed t = Replay(replay, range[0], range[1], firstKnown);
      ASSERT_EQ(w.so().TaskStr(), t.text) << i;
      ASSERT_EQ(w.so().RightAnswer(), t.right) << i;
      ASSERT_EQ(w.so().Answers(), t.answers) << i;
      ASSERT_EQ(w.so().RightAnswerId(), t.rightId) << i;
    }
    // An extra draw in the last task would show in no later task, only in this next value.
    EXPECT_EQ(w.engine.Rng().Next(), replay.Next()) << "as many draws as the rules make";
  }
}

TEST(MathTask, OperandsComeFromMinUpToButNotIncludingMax) {
  TaskWorld w;
  std::set<int> seen;
  // No range is set, so the loaded one applies. 4000 operands make it practically certain that
  // each of the nine values turns up.
  for (int i = 0; i < 2000; ++i) {
    w.so().CreateTask();
    seen.insert(w.so().FirstOperand());
    seen.insert(w.so().SecondOperand());
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
}  // namespace td
