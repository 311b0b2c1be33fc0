// The math task of every turn: a × b = c with one term hidden, and four answers to pick from.
#include <algorithm>
#include <array>

#include "data/DataSO.h"
#include "data/IntMath.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace td {

namespace {
// Two buttons with one number make a broken question: from where it was drawn, a wrong answer
// steps away from the right one until it shows a number the buttons before it do not.
int NotShownYet(const std::array<int, 4>& answers, size_t count, int value, int step) {
  const auto shown = [&](int v) { return std::find(answers.begin(), answers.begin() + count, v) != answers.begin() + count; };
  while (shown(value)) value = WrappingAdd(value, step);
  return value;
}
}  // namespace

void DataSO::CreateTask() {
  Random& rng = engine.Rng();
  const int a = rng.Range(data.Min(), data.Max());
  const int b = rng.Range(data.Min(), data.Max());
  firstOperand = a;
  secondOperand = b;
  result = WrappingMul(a, b);
  const int c = result;

  r = rng.Range(0, 101);
  if (r <= 32) {
    isResultKnown = true;
    isFirstOperandKnown = false;
    taskStr = "x * " + std::to_string(b) + " = " + std::to_string(c);
    rightAnswer = TruncatingDiv(c, b);
  } else if (r <= 65) {
    isResultKnown = true;
    isFirstOperandKnown = true;
    taskStr = std::to_string(a) + " * x = " + std::to_string(c);
    rightAnswer = TruncatingDiv(c, a);
  } else {
    // isFirstOperandKnown stays as the last task that hid an operand left it.
    isResultKnown = false;
    taskStr = std::to_string(a) + " * " + std::to_string(b) + " = x";
    rightAnswer = c;
  }

  const int right = rightAnswer;
  std::array<int, 4> next{};
  next[0] = right;
  // Each wrong answer lies its spread away from the right one, on the side its draw chose; one
  // that repeats an answer before it moves on outward, without another draw.
  auto nearBy = [&](size_t i, int spread) {
    const bool up = rng.Range(0, 2) == 1;
    const int step = (up == (spread >= 0)) ? 1 : -1;
    next[i] = NotShownYet(next, i, up ? WrappingAdd(right, spread) : WrappingSub(right, spread), step);
  };
  nearBy(1, 1);
  nearBy(2, 2);
  if (isResultKnown) {
    temp = std::min(a, b);
    nearBy(3, temp);
  } else {
    // A neighbouring product: a × (b ± 1) or (a ± 1) × b.
    nearBy(3, isFirstOperandKnown ? a : b);
  }

  // Every step swaps with any place of the whole array, as the game always has.
  for (int i = 0; i < 4; ++i) {
    const int j = rng.Range(0, 4);
    r = j;
    temp = next[static_cast<size_t>(j)];
    next[static_cast<size_t>(j)] = next[static_cast<size_t>(i)];
    next[static_cast<size_t>(i)] = temp;
  }
  answers = next;

  // The answers are distinct, so exactly one button holds the right one.
  rightAnswerId = 0;
  while (rightAnswerId < 3 && answers[static_cast<size_t>(rightAnswerId)] != rightAnswer) ++rightAnswerId;
}

}  // namespace td
