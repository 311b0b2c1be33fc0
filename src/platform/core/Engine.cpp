#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/storage/FileExport.h"
#include "platform/services/Haptics.h"
#include "platform/core/Application.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Component.h"
#include "platform/core/ControlRegistry.h"
#include "platform/core/Input.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/time/WallClock.h"

namespace td {

namespace {
Engine* g_current = nullptr;
}

Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

Engine::Engine()
    : root_(new Node(this, nullptr, "Scene")),
      tweens_(std::make_unique<TweenSystem>()),
      animators_(std::make_unique<AnimatorSystem>()),
      random_(std::make_unique<Random>()),
      log_(std::make_unique<LogStream>()),
      app_(std::make_unique<Application>()),
      wall_(std::make_unique<WallClock>()),
      store_(std::make_unique<MemoryStore>()),
      exporter_(std::make_unique<MemoryExport>()),
      input_(std::make_unique<Input>()),
      controls_(std::make_unique<ControlRegistry>()),
      audio_(std::make_unique<Audio>()),
      haptics_(std::make_unique<Haptics>()),
      previous_(g_current) {
  g_current = this;
}

Engine::~Engine() {
  // The scene goes as a scene unloads: every live component hears OnDisable, then OnDestroy.
  if (started_) {
    root_->activeSelf_ = false;
    Deactivate(root_.get());
    std::vector<Component*> all;
    root_->CollectInChildren(all);
    for (Component* c : all)
      if (c->awoken_) c->OnDestroy();
  }
  root_.reset();
  // Engines need not end in the order they began: unlink this one wherever it sits, so that no
  // later engine hands the current place back to it once it is gone.
  if (g_current == this) {
    g_current = previous_;
  } else {
    for (Engine* e = g_current; e; e = e->previous_)
      if (e->previous_ == this) {
        e->previous_ = previous_;
        break;
      }
  }
}

void Engine::SetStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }

void Engine::SetExporter(std::unique_ptr<FileExport> exporter) {
  if (exporter) exporter_ = std::move(exporter);
}

void Engine::StartScene() {
  if (started_) return;
  started_ = true;
  Activate(root_.get());
}

void Engine::CollectEligible(Node* node, std::vector<Component*>& out) const {
  if (!node->ActiveInHierarchy()) return;
  for (auto& c : node->components_)
    if (c->enabled_ && !c->live_) out.push_back(c.get());
  for (auto& child : node->children_)
    if (child->activeSelf_) CollectEligible(child.get(), out);
}

void Engine::CollectLive(Node* node, std::vector<Component*>& out) const {
  for (auto& c : node->components_)
    if (c->live_) out.push_back(c.get());
  for (auto& child : node->children_) CollectLive(child.get(), out);
}

void Engine::Activate(Node* subtree) {
  MarkDirty();
  if (!started_) return;
  std::vector<Component*> list;
  CollectEligible(subtree, list);
  std::vector<Handle<Component>> handles(list.begin(), list.end());
  // Every Awake before any OnEnable, so that subscriptions can count on woken neighbours.
  for (auto& h : handles) {
    Component* c = h.Get();
    if (c && !c->awoken_ && c->enabled_ && c->node_->ActiveInHierarchy()) {
      c->awoken_ = true;
      c->Awake();
    }
  }
  for (auto& h : handles) {
    Component* c = h.Get();
    if (c && !c->live_ && c->enabled_ && c->node_->ActiveInHierarchy()) EnableComponent(c);
  }
}

void Engine::EnableComponent(Component* c) {
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (c->live_ || !c->enabled_ || !c->node_->ActiveInHierarchy()) return;
  }
  c->live_ = true;
  MarkDirty();
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    pendingStart_.emplace_back(c);
  }
  c->JoinReactions();
  c->OnEnable();
}

void Engine::DisableComponent(Component* c) {
  if (!c->live_) return;
  c->live_ = false;
  MarkDirty();
  c->StopAllRoutines();
  c->LeaveReactions();
  c->OnDisable();
}

void Engine::Deactivate(Node* subtree) {
  MarkDirty();
  std::vector<Component*> list;
  CollectLive(subtree, list);
  std::vector<Handle<Component>> handles(list.begin(), list.end());
  for (auto& h : handles) {
    Component* c = h.Get();
    if (c && c->live_ && !c->node_->ActiveInHierarchy()) DisableComponent(c);
  }
}

void Engine::ComponentAttached(Component* c) {
  MarkDirty();
  if (started_ && c->enabled_ && c->node_->ActiveInHierarchy()) EnableComponent(c);
}

void Engine::RebuildOrder() {
  order_.clear();
  // Pre-order; the order vector keeps its capacity, so a steady frame allocates nothing.
  auto visit = [this](auto&& self, Node* n) -> void {
    if (!n->activeSelf_) return;
    for (auto& c : n->components_)
      if (c->live_ && !c->updateless_) order_.push_back(c.get());
    for (auto& child : n->children_) self(self, child.get());
  };
  visit(visit, root_.get());
  orderDirty_ = false;
}

void Engine::RunStarts() {
  if (pendingStart_.empty()) return;
  // Components woken while these run start on the next frame.
  startBatch_.clear();
  std::swap(pendingStart_, startBatch_);
  for (auto& h : startBatch_) {
    Component* c = h.Get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_) continue;
    if (!c->live_) continue;  // queued again when next enabled
    c->started_ = true;
    c->Start();
  }
  startBatch_.clear();
}

void Engine::RunUpdates() {
  if (orderDirty_) RebuildOrder();
  // Destruction waits for the end of the frame, so these pointers stay valid through the pass;
  // the checks skip what was switched off, or woken but not yet started, during it.
  const size_t n = order_.size();
  for (size_t i = 0; i < n && i < order_.size(); ++i) {
    Component* c = order_[i];
    if (c->live_ && c->started_ && !c->updateless_) c->Update();
  }
}

void Engine::RunFrame(double dt) {
  Engine* outer = g_current;
  g_current = this;
  if (dt < 0) dt = 0;
  clock_.unscaledDeltaTime = dt;
  clock_.unscaledTime += dt;
  clock_.deltaTime = dt * clock_.timeScale;
  clock_.time += clock_.deltaTime;
  ++clock_.frameCount;

  input_->Process();
  RunStarts();
  RunUpdates();
  scheduler_.ResumeDue();
  tweens_->Advance(clock_.deltaTime);
  animators_->Advance(clock_.deltaTime);
  RunDestroys();
  if (draw_) draw_();
  scheduler_.ResumeEndOfFrame();
  // Last, so that whatever the frame changed goes out in one write.
  if (store_->SaveRequested()) store_->Save();
  g_current = outer;
}

Node* Engine::Clone(const Node* original, Node* parent) {
  if (!original) return nullptr;
  if (!parent) parent = root_.get();
  CloneMap map;
  std::vector<std::pair<Component*, const Component*>> made;
  auto copy = [&](auto&& self, const Node* from, Node* to) -> void {
    map.AddNode(from, to);
    to->activeSelf_ = from->activeSelf_;
    to->localPosition_ = from->localPosition_;
    to->localRotation_ = from->localRotation_;
    to->localScale_ = from->localScale_;
    for (auto& c : from->components_) {
      std::unique_ptr<Component> dup = c->CloneComponent();
      if (!dup) {
        log_->Error("Clone: a component on \"" + from->name_ + "\" cannot be copied");
        continue;
      }
      dup->node_ = to;
      map.AddComponent(c.get(), dup.get());
      made.emplace_back(dup.get(), c.get());
      to->components_.push_back(std::move(dup));
    }
    for (auto& child : from->children_) {
      to->children_.push_back(std::unique_ptr<Node>(new Node(this, to, child->name_)));
      self(self, child.get(), to->children_.back().get());
    }
  };
  // Built detached and inactive so that no hook runs on a half-made copy.
  std::unique_ptr<Node> top(new Node(this, nullptr, original->name_));
  copy(copy, original, top.get());
  for (auto& [dup, from] : made) dup->RemapReferences(map);
  bool active = top->activeSelf_;
  top->activeSelf_ = false;
  Node* raw = top.get();
  top->parent_ = parent;
  parent->children_.push_back(std::move(top));
  MarkDirty();
  if (active) raw->SetActive(true);
  return raw;
}

void Engine::Destroy(Node* node, double delaySeconds) {
  if (!node || node == root_.get() || node->destroyed_) return;
  destroys_.push_back({Handle<Node>(node), clock_.time + std::max(0.0, delaySeconds)});
}

void Engine::RunDestroys() {
  if (destroys_.empty()) return;
  dueBatch_.clear();
  const double now = clock_.time + 1e-9;
  std::erase_if(destroys_, [&](PendingDestroy& p) {
    if (!p.node) return true;
    if (p.due > now) return false;
    dueBatch_.push_back(p.node);
    return true;
  });
  for (auto& h : dueBatch_)
    if (Node* n = h.Get()) DestroyNow(n);
  dueBatch_.clear();
}

void Engine::DestroyNow(Node* node) {
  if (node->destroyed_ || !node->parent_) return;
  node->destroyed_ = true;
  Deactivate(node);
  std::vector<Component*> all;
  node->CollectInChildren(all);
  std::vector<Handle<Component>> handles(all.begin(), all.end());
  for (auto& h : handles) {
    Component* c = h.Get();
    if (!c) continue;
    if (c->live_) DisableComponent(c);  // a hook may have switched it back on
    c->StopAllRoutines();
    if (c->awoken_) c->OnDestroy();
  }
  if (node->parent_) node->Detach();  // the returned owner deletes the subtree here
  MarkDirty();
}

void Engine::Broadcast(const Function<void(Component&)>& hook) {
  // Every live component in hierarchy order, not only those in the update pass.
  std::vector<Handle<Component>> handles;
  auto visit = [&handles](auto&& self, Node* n) -> void {
    if (!n->activeSelf_) return;
    for (auto& c : n->components_)
      if (c->live_) handles.emplace_back(c.get());
    for (auto& child : n->children_) self(self, child.get());
  };
  visit(visit, root_.get());
  for (auto& h : handles)
    if (Component* c = h.Get(); c && c->live_) hook(*c);
}

void Engine::NotifyPause(bool paused) {
  if (app_->paused_ == paused) return;
  app_->paused_ = paused;
  Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
  // The app may never come back from the background: a write asked for must not wait.
  if (paused && store_->SaveRequested()) store_->Save();
}

void Engine::NotifyQuit() {
  if (app_->quit_) return;
  app_->quit_ = true;
  Broadcast([](Component& c) { c.OnApplicationQuit(); });
  if (store_->SaveRequested()) store_->Save();
}

}  // namespace td
