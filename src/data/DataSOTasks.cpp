// The math task of every turn: a × b = c with one term hidden, and four answers to pick from.
#include <algorithm>

#include "data/DataSO.h"
#include "data/IntMath.h"
#include "platform/Engine.h"
#include "platform/Random.h"

namespace td {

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
  auto nearBy = [&](int spread) {
    return rng.Range(0, 2) == 1 ? WrappingAdd(right, spread) : WrappingSub(right, spread);
  };
  std::array<int, 4> next{};
  next[0] = right;
  next[1] = nearBy(1);
  next[2] = nearBy(2);
  if (isResultKnown) {
    temp = std::min(a, b);
    next[3] = nearBy(temp);
  } else {
    // A neighbouring product: a × (b ± 1) or (a ± 1) × b.
    next[3] = nearBy(isFirstOperandKnown ? a : b);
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

  rightAnswerId = 0;
  while (rightAnswerId < 3 && answers[static_cast<size_t>(rightAnswerId)] != rightAnswer) ++rightAnswerId;
}

}  // namespace td
