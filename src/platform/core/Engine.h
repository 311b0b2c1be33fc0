#pragma once
// The engine: owns the scene, the clock and every facility, and runs the frame that all three
// front ends call.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/time/GameClock.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/time/Scheduler.h"
#include "platform/core/Function.h"

namespace td {

class Component;
class TweenSystem;
class AnimatorSystem;
class Random;
class LogStream;
class Application;
class WallClock;
class KeyValueStore;
class Input;
class ControlRegistry;
class Audio;
class Haptics;
class FileExport;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine most recently made and not yet gone; there is one per run.
  static Engine& Current();
  static bool HasCurrent();

  Node* Root() const { return root_.get(); }
  GameClock& Clock() { return clock_; }
  const GameClock& Clock() const { return clock_; }
  Scheduler& Routines() { return scheduler_; }
  TweenSystem& Tweens() { return *tweens_; }
  AnimatorSystem& Animators() { return *animators_; }
  Random& Rng() { return *random_; }
  LogStream& Log() { return *log_; }
  Application& App() { return *app_; }
  WallClock& Wall() { return *wall_; }
  KeyValueStore& Store() { return *store_; }
  void SetStore(std::unique_ptr<KeyValueStore> store);
  // Where files made for the player go; in memory until a front end sets one.
  FileExport& Exporter() { return *exporter_; }
  void SetExporter(std::unique_ptr<FileExport> exporter);
  Input& GetInput() { return *input_; }
  ControlRegistry& Controls() { return *controls_; }
  // Silent until a front end opens a device on it.
  Audio& Sound() { return *audio_; }
  Haptics& Vibrator() { return *haptics_; }
  // The share of every particle effect's particles that are born, 0 to 1 (all by default): lowered
  // for a calmer screen. Each effect keeps at least one particle of a burst.
  void SetParticleShare(float share) { particleShare_ = std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 1.0f; }
  float ParticleShare() const { return particleShare_; }

  // Awake then OnEnable for every active component, in hierarchy order. Until then, building
  // the scene runs no hooks.
  void StartScene();
  bool SceneStarted() const { return started_; }

  // One frame, in order: input, Start, Update, due sequences, tweens, animators, destroys, draw,
  // end-of-frame sequences. dt is real seconds; game time advances by dt * timeScale.
  void RunFrame(double dt);
  void SetDrawHandler(Function<void()> draw) { draw_ = std::move(draw); }

  // Deep copy of a subtree with its components, under parent (active copies wake at once).
  Node* Clone(const Node* original, Node* parent);
  // Removes the node after delay seconds of game time, at the end of that frame.
  void Destroy(Node* node, double delaySeconds = 0);
  size_t PendingDestroyCount() const { return destroys_.size(); }

  // The app's life: the pause and quit notifications reach every live component.
  void NotifyPause(bool paused);
  void NotifyQuit();

 private:
  friend class Node;
  friend class Component;
  void MarkDirty() { orderDirty_ = true; }
  void Activate(Node* subtree);
  void Deactivate(Node* subtree);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void ComponentAttached(Component* c);
  void RebuildOrder();
  void RunStarts();
  void RunUpdates();
  void RunDestroys();
  void DestroyNow(Node* node);
  void CollectLive(Node* node, std::vector<Component*>& out) const;
  void CollectEligible(Node* node, std::vector<Component*>& out) const;
  void Broadcast(const Function<void(Component&)>& hook);

  GameClock clock_;
  Scheduler scheduler_{clock_.time};
  std::unique_ptr<Node> root_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<AnimatorSystem> animators_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<LogStream> log_;
  std::unique_ptr<Application> app_;
  std::unique_ptr<WallClock> wall_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<FileExport> exporter_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<ControlRegistry> controls_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Haptics> haptics_;
  Function<void()> draw_;
  float particleShare_ = 1;
  bool started_ = false;
  bool orderDirty_ = true;
  std::vector<Component*> order_;
  std::vector<Handle<Component>> pendingStart_, startBatch_;
  struct PendingDestroy {
    Handle<Node> node;
    double due;
  };
  std::vector<PendingDestroy> destroys_;
  std::vector<Handle<Node>> dueBatch_;
  Engine* previous_ = nullptr;
};

}  // namespace td
