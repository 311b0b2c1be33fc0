/*
 * Sends copies of the template coin between a node and the counter. Fly gives each copy its own
 * tween sequence: a burst into a ring, a curved flight, then Land, which destroys it. The list
 * flying_ holds handles to the copies, so that InFlight can count them and OnDisable can end those
 * still on the way; handles that have gone empty are swept out at the next Fly.
 */
#include "ui/lobby/CoinFlight.h"

#include <algorithm>
#include <cmath>

#include "data/DataSO.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiFrame.h"

namespace td {

namespace {
Vec2 CentreOnCanvas(const Node& node) { return FrameOf(node).CanvasRect().Center(); }
}  // namespace

void CoinFlight::ToCounter(const Node& from) {
  if (const Node* counter = counterObj.Get()) Fly(CentreOnCanvas(from), CentreOnCanvas(*counter), kPayoutCoins, true);
}

void CoinFlight::FromCounter(const Node& to) {
  if (const Node* counter = counterObj.Get()) Fly(CentreOnCanvas(*counter), CentreOnCanvas(to), kPurchaseCoins, false);
}

size_t CoinFlight::InFlight() const {
  return static_cast<size_t>(std::count_if(flying_.begin(), flying_.end(), [](const Handle<Node>& h) {
    const Node* n = h.Get();
    return n && n->ActiveSelf();
  }));
}

void CoinFlight::Fly(Vec2 fromCanvas, Vec2 toCanvas, int count, bool bumpsCounter) {
  Node* coin0 = coinTemplate.Get();
  Node* layer = coin0 ? coin0->Parent() : nullptr;
  if (!layer || (dataSO && dataSO->ReduceMotion())) return;
  std::erase_if(flying_, [](const Handle<Node>& h) { return !h; });

  // The coins are placed from the layer's lower-left corner, as the template is anchored.
  const UiFrame frame = FrameOf(*layer);
  const Vec2 corner = frame.CanvasRect().Min();
  auto local = [&](Vec2 canvas) {
    // From canvas units to the layer's own: with the corner at x 100 and a scale of 2, canvas x
    // 300 becomes 100.
    return Vec3{(canvas.x - corner.x) / frame.scale.x, (canvas.y - corner.y) / frame.scale.y, 0};
  };
  const Vec3 start = local(fromCanvas), end = local(toCanvas);

  Engine& engine = GetEngine();
  TweenSystem& tweens = engine.Tweens();
  for (int i = 0; i < count; ++i) {
    Node* coin = engine.Clone(coin0, layer);
    if (!coin) return;
    // A ring, turned a little for every coin so that they spread evenly and the same way each time.
    const float angle = 0.6f + 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    // Every other coin goes only 63 of the 90, which breaks up the ring.
    const float reach = kBurstReach * (i % 2 == 0 ? 1.0f : 0.7f);
    const Vec3 out{start.x + std::cos(angle) * reach, start.y + std::sin(angle) * reach, 0};
    coin->SetLocalPosition(start);
    coin->SetLocalScale({0.3f, 0.3f, 1});
    coin->SetActive(true);
    flying_.emplace_back(coin);

    TweenSequence path = tweens.Sequence(coin);
    path.Append(tweens.MoveLocal(coin, out, kBurst_s).SetEase(Ease::OutCubic));
    path.Join(tweens.Scale(coin, Vec3{1, 1, 1}, kBurst_s));
    // Across early and along late, so that each coin swings in on a curve.
    path.Append(tweens.MoveLocalX(coin, end.x, kFlight_s).SetEase(Ease::OutQuad));
    path.Join(tweens.MoveLocalY(coin, end.y, kFlight_s).SetEase(Ease::InCubic));
    path.Join(tweens.Scale(coin, Vec3{0.7f, 0.7f, 1}, kFlight_s).SetEase(Ease::InQuad));
    path.AppendCallback([this, coin, bumpsCounter] { Land(coin, bumpsCounter); });
    // Of 7 coins the last sets off after 0.3 s and lands at 0.96 s.
    path.SetDelay(kStagger_s * i);
  }
}

void CoinFlight::Land(Node* coin, bool bumpsCounter) {
  // Hidden before it is destroyed, so that InFlight stops counting it at once.
  coin->SetActive(false);
  GetEngine().Destroy(coin);
  Node* counter = counterObj.Get();
  if (!bumpsCounter || !counter) return;
  TweenSystem& tweens = GetEngine().Tweens();
  // Coins land 0.05 s apart but a bump lasts 0.14 s, so the running bump is stopped and the size
  // reset; otherwise the next would start from a swollen icon.
  tweens.Kill(counter);
  counter->SetLocalScale({1, 1, 1});
  tweens.Scale(counter, 1.2f, 0.07).SetLoops(2, LoopType::Yoyo);
}

// Leaving the lobby lands every coin at once.
void CoinFlight::OnDisable() {
  TweenSystem& tweens = GetEngine().Tweens();
  for (const Handle<Node>& h : flying_) {
    if (Node* coin = h.Get()) {
      // Killed first, so that no Land runs later on a coin already destroyed.
      tweens.Kill(coin);
      coin->SetActive(false);
      GetEngine().Destroy(coin);
    }
  }
  flying_.clear();
  if (Node* counter = counterObj.Get()) {
    tweens.Kill(counter);
    counter->SetLocalScale({1, 1, 1});
  }
}

}  // namespace td
