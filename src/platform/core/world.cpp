/*
 * Owns the game's objects, components, systems and clocks and drives them through one frame in a
 * fixed order. Step samples input, runs due Starts, fixed steps, updates, routines, tweens and
 * late work, then cleans up and renders. Destroy only marks and queues; the memory goes in
 * FlushDestroyQueues, so pointers held by the frame's loops stay usable until then. New objects
 * pass through Register and, inside a set-up batch, wait in awakeQueue_ until the outermost batch
 * ends. Scene changes reuse both paths: clear and flush first, then build in a batch.
 */
#include "platform/world.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "platform/tween.h"

namespace cr {

namespace {
// Game time is a sum of frame lengths; comparisons against it allow for rounding.
constexpr double kTimeEpsilon = 1e-9;
// The per-frame queues and the root list keep their room from frame to frame; room up front
// means a level's first destruction, activation or let-go object takes nothing from the heap.
constexpr std::size_t kQueueRoom = 256;
}  // namespace

GameObject* ResolveObject(const World* world, Id id) { return world ? world->Resolve(id) : nullptr; }
Component* ResolveComponent(const World* world, Id id) { return world ? world->ResolveComponent(id) : nullptr; }

World::World(WorldConfig config)
    : config_(config), random_(config.seed), tweens_(std::make_unique<Tweens>(*this)),
      store_(std::make_unique<MemoryStore>()) {
  startQueue_.reserve(kQueueRoom);
  awakeQueue_.reserve(kQueueRoom);
  delayed_.reserve(kQueueRoom);
  destroyQueue_.reserve(kQueueRoom);
  componentDestroyQueue_.reserve(kQueueRoom);
  objectsDestroying_.reserve(kQueueRoom);  // swapped with the queues each cleanup
  componentsDestroying_.reserve(kQueueRoom);
  // The clocks are passed by address, so these parts read the current time without being told each
  // frame.
  routines_.SetClock(&time_, &frame_);
  analytics_.SetClock(&time_);
  haptics_.SetClock(&time_);
  sounds_.SetClock(&time_);
}

World::~World() {
  // Everything goes, survivors of scene loads included, while the systems still exist for any
  // OnDestroy that uses them.
  ClearScene(false);
  systems_.clear();
  systemLookupCount_ = 0;
}

// --- Frame ---------------------------------------------------------------------------------------

void World::Step(float frameTime) {
  // The upper limit also bounds how many fixed steps one long frame has to catch up on; a negative
  // frame time counts as 0.
  const float dt = std::clamp(frameTime, 0.0f, config_.maxFrameTime);
  inFrame_ = true;
  SampleInput(dt);
  RunStarts();
  RunFixedSteps();
  RunUpdates();
  ResumeRoutines();
  AdvanceTweens();
  RunLateWork();
  RunCleanup();
  Render();
  inFrame_ = false;
}

void World::SampleInput(float dt) {
  // Frame number and time move on before anything else runs, so the whole frame sees the same
  // values.
  ++frame_;
  deltaTime_ = dt;
  time_ += dt;
  input_.Sample(time_);
  for (auto& s : systems_) s->OnInput(*this);
}

void World::RunFixedSteps() {
  using Clock = std::chrono::steady_clock;
  const double step = config_.fixedStep;
  physicsSeconds_ = 0.0;
  // Fixed time trails game time and the remainder carries over: with a step of 0.02 and 0.05 s to
  // cover, two steps run and 0.01 is left for a later frame.
  while (fixedTime_ + step <= time_ + kTimeEpsilon) {
    fixedTime_ += step;
    // Repeated for each step, so a component created in the previous step gets its Start before
    // its first fixed update.
    RunStarts();
    RunFixedUpdates();
    const Clock::time_point physicsStart = Clock::now();
    for (auto& s : systems_) s->OnPhysicsStep(*this, config_.fixedStep);
    physicsSeconds_ += std::chrono::duration<double>(Clock::now() - physicsStart).count();
  }
}

void World::RunStarts() {
  // Walk by index: a Start may create components that queue starts of their own.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (c == nullptr || c->destroyQueued_) continue;
    // Cleared even when the component cannot start now, or QueueStart would refuse it once it is
    // enabled or activated.
    c->startQueued_ = false;
    if (c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
    // Set before Start runs, so a Start that toggles its own component cannot queue itself again.
    c->started_ = true;
    c->RefreshRunnable();
    c->Start();
  }
  startQueue_.clear();
}

// Components added during the loop have not started, so they cannot run in it: the loop stops at
// the list's length on entry (indexing, as an addition may move the list).
void World::RunFixedUpdates() {
  const std::size_t count = fixedList_.size();
  // Each dispatch call returns the index to go on from, so one call may handle several entries in
  // a row.
  for (std::size_t i = 0; i < count;) i = fixedList_[i]->dispatch_->fixedUpdate(fixedList_, i, count);
}

void World::RunUpdates() {
  RunStarts();
  const std::size_t count = updateList_.size();
  for (std::size_t i = 0; i < count;) i = updateList_[i]->dispatch_->update(updateList_, i, count);
}

void World::ResumeRoutines() { routines_.ResumeDue(time_, frame_); }

void World::AdvanceTweens() {
  tweens_->Advance(deltaTime_);
  for (auto& s : systems_) s->OnAnimate(*this, deltaTime_);
}

void World::RunLateWork() {
  for (auto& s : systems_) s->OnLate(*this, deltaTime_);
}

void World::RunCleanup() {
  for (auto& d : delayed_) {
    if (d.due <= time_ + kTimeEpsilon) {
      // Destroy only queues the object here and calls no game code, so delayed_ does not change
      // under this loop.
      if (GameObject* o = d.object.get()) Destroy(*o);
      // An emptied reference marks the entry for the erase below.
      d.object = ObjectRef{};
    }
  }
  std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.object; });

  // Comes before the scene change, so objects destroyed this frame are gone before new ones are
  // built.
  FlushDestroyQueues();
  store_->RetryFailedWrites();

  if (pendingScene_ >= 0) {
    const int index = pendingScene_;
    // Reset before building, so a scene index requested while the new scene sets itself up is kept
    // for the next cleanup.
    pendingScene_ = -1;
    BuildScene(index);
  }
}

void World::Render() {
  for (auto& s : systems_) s->OnRender(*this);
}

void World::FlushDestroyQueues() {
  // OnDestroy may destroy more; keep going until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The update and start lists hold plain pointers, so dying components must leave them before
    // they are deleted below.
    CompactLists();
    // Swapping with the lists being flushed keeps both capacities, so a flush never allocates.
    componentsDestroying_.swap(componentDestroyQueue_);
    // Components go before objects. The other way round, an object could delete a component that
    // is still waiting in this list.
    for (Component* c : componentsDestroying_) DestroyComponentNow(*c);
    componentsDestroying_.clear();
    objectsDestroying_.swap(destroyQueue_);
    for (GameObject* o : objectsDestroying_) DestroyNow(*o);
    objectsDestroying_.clear();
  }
  if (listsDirty_) CompactLists();
}

void World::CompactLists() {
  auto dead = [](const Component* c) { return c->destroyQueued_; };
  // Register lists a component when it may handle the hook; one whose override flag is off is
  // dropped here too.
  std::erase_if(updateList_, [&](Component* c) { return dead(c) || !c->overridesUpdate_; });
  std::erase_if(fixedList_, [&](Component* c) { return dead(c) || !c->overridesFixedUpdate_; });
  std::erase_if(startQueue_, [&](Component* c) { return dead(c); });
  listsDirty_ = false;
}

// --- Objects -------------------------------------------------------------------------------------

GameObject& World::NewObject(std::string name, GameObject* parent) {
  auto* object = new GameObject(*this, std::move(name));
  object->id_ = objects_.Insert(object);
  if (parent) {
    parent->children_.push_back(object);
    object->parent_ = parent;
    // An object made under an inactive parent starts inactive, so Register holds back its
    // components' Awake.
    object->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(object);
  }
  HierarchyChanged(object);
  return *object;
}

void World::HierarchyChanged(GameObject* where) {
  ++hierarchyStamp_;
  // The new stamp goes to the object and all its ancestors, so a change deep in a tree shows at
  // its top without a walk down. A null start, as when a root is deleted, moves only the world's
  // stamp.
  for (GameObject* o = where; o != nullptr; o = o->parent_) o->treeStamp_ = hierarchyStamp_;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) { return NewObject(std::move(name), parent); }

GameObject& LambdaPrefab::Build(World& world, GameObject* parent) const {
  GameObject& root = world.CreateObject(name_, parent);
  if (fill_) fill_(root);
  return root;
}

GameObject& World::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent) {
  // The batch holds back Awake until the prefab is fully built, named and placed, so no Awake sees
  // a half-made object.
  BeginSetupBatch();
  GameObject& object = prefab.Build(*this, parent);
  object.SetName(prefab.name() + "(Clone)");
  object.SetPositionAndRotation(position, rotation);
  EndSetupBatch();
  return object;
}

GameObject& World::Instantiate(const Prefab& prefab, GameObject* parent) {
  BeginSetupBatch();
  GameObject& object = prefab.Build(*this, parent);
  object.SetName(prefab.name() + "(Clone)");
  EndSetupBatch();
  return object;
}

void World::Register(Component& c) {
  c.id_ = components_.Insert(&c);
  if (c.MayHandle(kUpdateHook)) updateList_.push_back(&c);
  if (c.MayHandle(kFixedUpdateHook)) fixedList_.push_back(&c);
  if (c.object_->activeInHierarchy_) {
    if (batchDepth_ > 0) {
      // The object is queued once per component added; EndSetupBatch and awoken_ deal with the
      // repeats. For an inactive object nothing is queued, and Awake waits for its activation.
      awakeQueue_.push_back(c.object_);
    } else {
      c.awoken_ = true;
      c.Awake();
      if (c.enabled_) QueueStart(c);
    }
  }
}

void World::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.push_back(&c);
}

void World::EndSetupBatch() {
  assert(batchDepth_ > 0 && "EndSetupBatch without BeginSetupBatch");
  // Only the outermost batch wakes objects, so a prefab built within a scene waits for the whole
  // scene.
  if (--batchDepth_ > 0) return;
  // Awake may add objects or components; walk by index so they are set up too.
  for (std::size_t i = 0; i < awakeQueue_.size(); ++i) {
    GameObject* o = awakeQueue_[i];
    // Skips neighbouring repeats cheaply: A A B A wakes A, then B, then visits A again, where
    // awoken_ leaves nothing to do. An Instantiate inside an Awake walks the queue from the start
    // and clears it, which ends this loop too.
    if (i > 0 && awakeQueue_[i - 1] == o) continue;
    Awaken(*o);
  }
  awakeQueue_.clear();
}

void World::Awaken(GameObject& o) {
  if (o.destroyQueued_ || !o.activeInHierarchy_) return;
  // An Awake may add components to this same object, so the length is read afresh on each pass.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.awoken_ || c.destroyQueued_) continue;
    // Set first, so a nested walk reaching this component during its own Awake passes over it.
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_) QueueStart(c);
  }
}

void World::ActivationChanged(GameObject& o, bool nowActive) {
  for (auto& c : o.components_) c->RefreshRunnable();
  if (nowActive) {
    if (batchDepth_ > 0) {
      awakeQueue_.push_back(&o);
      return;
    }
    Awaken(o);
    // Awaken passes over components that were awake before. Those that never started lost their
    // place in the queue while inactive, so they are queued again here.
    for (auto& c : o.components_)
      if (c->awoken_ && c->enabled_) QueueStart(*c);
    return;
  }
  // Deactivation ends the routines for good; the activation path above does not restart them.
  for (auto& c : o.components_)
    if (c->routineCount_ > 0) routines_.StopAllHostedBy(*c);
}

void World::Destroy(GameObject& object, float delay) {
  if (object.destroyQueued_) return;
  if (delay > 0.0f) {
    // Nothing is marked yet, so the object runs on as normal. With a delay of 0.5 at time 10, it
    // goes in the cleanup of the first frame to reach 10.5.
    delayed_.push_back({time_ + delay, ObjectRef(&object)});
    return;
  }
  object.destroyQueued_ = true;
  destroyQueue_.push_back(&object);
  // Mark the subtree so lookups and lists skip it for the rest of the frame.
  auto mark = [](auto& self, GameObject& o) -> void {
    o.destroyQueued_ = true;
    for (auto& c : o.components_) {
      c->destroyQueued_ = true;
      c->runnable_ = false;
    }
    for (GameObject* child : o.children_) self(self, *child);
  };
  mark(mark, object);
}

void World::Destroy(Component& component) {
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  component.runnable_ = false;
  componentDestroyQueue_.push_back(&component);
}

void World::DestroyComponentNow(Component& c) {
  GameObject& o = *c.object_;
  if (c.routineCount_ > 0) routines_.StopAllTiedTo(c);
  // Runs while the component's id still resolves and its object still lists it.
  if (c.awoken_) c.OnDestroy();
  components_.Erase(c.id_);
  HierarchyChanged(&o);
  auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](auto& p) { return p.get() == &c; });
  // This deletes the component, so c must not be used afterwards.
  if (it != o.components_.end()) o.components_.erase(it);
}

void World::DestroyNow(GameObject& o) {
  // Children go first, so every OnDestroy still sees its parent.
  while (!o.children_.empty()) DestroyNow(*o.children_.back());
  for (auto& c : o.components_) {
    // Also marks components added after Destroy marked the tree, so a Destroy call on one of them
    // from an OnDestroy below is ignored.
    c->destroyQueued_ = true;
    if (c->routineCount_ > 0) routines_.StopAllTiedTo(*c);
  }
  // Like set-up, teardown only concerns components that were set up.
  for (auto& c : o.components_)
    if (c->awoken_) c->OnDestroy();
  // A separate pass, so during the OnDestroy calls above all of the object's components can still
  // be resolved.
  for (auto& c : o.components_) components_.Erase(c->id_);
  auto& siblings = o.parent_ ? o.parent_->children_ : roots_;
  std::erase(siblings, &o);
  objects_.Erase(o.id_);
  HierarchyChanged(o.parent_);
  delete &o;
}

// The flag goes on the root because ClearScene looks only at roots; the whole tree around the
// object survives with it.
void World::DontDestroyOnLoad(GameObject& object) { object.root().survivesLoads_ = true; }

GameObject* World::Find(std::string_view name) const {
  GameObject* found = nullptr;
  Visit([&](GameObject& o) {
    if (o.name() == name) found = &o;
    // Returning false ends the visit, so the first match wins.
    return found == nullptr;
  });
  return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  Visit([&](GameObject& o) {
    if (o.CompareTag(tag)) found = &o;
    return found == nullptr;
  });
  return found;
}

void World::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  Visit([&](GameObject& o) {
    if (o.CompareTag(tag)) out.push_back(&o);
    return true;
  });
}

// --- Scenes --------------------------------------------------------------------------------------

void World::ClearScene(bool keepSurvivors) {
  std::vector<GameObject*> doomed;
  for (GameObject* root : roots_)
    if (!keepSurvivors || !root->survivesLoads_) doomed.push_back(root);
  for (GameObject* root : doomed) Destroy(*root);
  // Destroy has only queued the roots; flushing now runs each OnDestroy before the caller goes on.
  FlushDestroyQueues();
}

void World::LoadSceneNow(int index) {
  assert(!inFrame_ && "LoadSceneNow inside a frame's callbacks: call LoadScene, which loads at the end of the frame");
  BuildScene(index);
}

void World::BuildScene(int index) {
  assert(scenes_ && "LoadSceneNow: no scene source; call SetSceneSource first");
  assert(index >= 0 && index < sceneCount() && "LoadSceneNow: build index out of range");
  ClearScene(true);
  // Index and load time change before the build, so code run while the scene is made already reads
  // the new values.
  sceneIndex_ = index;
  sceneLoadTime_ = time_;
  BeginSetupBatch();
  scenes_->BuildScene(*this, index);
  EndSetupBatch();
  // Renews the spare room beyond the scene's own roots, so objects added in play do not make the
  // list grow at once.
  roots_.reserve(roots_.size() + kQueueRoom);
  if (observer_) observer_->OnSceneLoaded(index, time_);
}

System& World::AddSystem(std::unique_ptr<System> system) {
  // The reference is taken before the move and stays valid, as sorting moves the owning pointers
  // and not the systems.
  System& s = *system;
  systems_.push_back(std::move(system));
  systemLookupCount_ = 0;  // a kind may now find the new system
  // Stable, so systems of equal order run in the order they were added: a second 5 added to 0, 5,
  // 10 goes between 5 and 10.
  std::stable_sort(systems_.begin(), systems_.end(), [](auto& a, auto& b) { return a->order() < b->order(); });
  return s;
}

}  // namespace cr
