#pragma once
// The World: owns the scene, the clock and the services, and runs the frame loop.
//
// One frame (Step), in order:
//   1. Input      sample the pointer and keys; systems' OnInput (the UI routes clicks here)
//   2. Start      Start of components enabled for the first time
//   3. Fixed      while fixedTime + step <= time: the Start pass again (for components enabled
//                 by an earlier step), FixedUpdate callbacks, systems' OnPhysicsStep (the physics
//                 step and its buffered trigger and collision callbacks)
//   4. Update     the Start pass again, then Update
//   5. Routines   routines whose wait is over resume
//   6. Tweens     tweens advance; systems' OnAnimate (animators, effects, spin)
//   7. Late       systems' OnLate in order (parent constraints, then the camera choice)
//   8. Cleanup    deferred destruction, then a pending scene load
//   9. Render     systems' OnRender (windowed only)
//
// Set-up (Awake) runs once when an object is created active or first activated; within one scene
// load or template copy every set-up runs before any Start. A component starts before any of its
// own FixedUpdate, trigger, collision or Update callbacks: an object loaded touching a trigger
// has started when the first trigger event reaches it. A copy made during a frame gets its set-up
// at once and its Start at the next Start pass: before the next fixed step or the frame's Update
// if it was made in a fixed step, in the next frame if it was made later.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/analytics.h"
#include "platform/assets.h"
#include "platform/haptics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/sound.h"
#include "platform/store.h"

namespace cr {

class Tweens;

struct WorldConfig {
  float fixedStep = 0.02f;           ///< physics step length, seconds
  float maxFrameTime = 1.0f / 3.0f;  ///< frame times are capped to this, seconds
  std::uint64_t seed = 1;            ///< random seed
  Vec2 screenSize{540.0f, 960.0f};   ///< screen pixels
  bool developmentKeys = false;      ///< development shortcuts (such as winning a level on a key) work
};

/// Supplies the scenes of the build (the content loader implements it).
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual int sceneCount() const = 0;
  /// Creates scene `index`'s objects; called inside a set-up batch.
  virtual void BuildScene(World& world, int index) = 0;
  /// A template by name, or none.
  virtual const Prefab* FindPrefab(std::string_view name) const = 0;
  /// Where scene `index` comes from, for messages about its make-up; empty when it has no file.
  virtual std::string_view sceneName(int /*index*/) const { return {}; }
};

/// An engine service that joins the frame at fixed points. Lower `order` runs first in a phase.
class System {
 public:
  virtual ~System() = default;
  virtual int order() const { return 0; }
  virtual void OnInput(World&) {}
  virtual void OnPhysicsStep(World&, float /*step*/) {}
  virtual void OnAnimate(World&, float /*dt*/) {}
  virtual void OnLate(World&, float /*dt*/) {}
  virtual void OnRender(World&) {}
};

/// Hears what the headless report records.
class WorldObserver {
 public:
  virtual ~WorldObserver() = default;
  virtual void OnSceneLoaded(int /*index*/, double /*time*/) {}
  virtual void OnEventRaised(std::string_view /*name*/, double /*time*/) {}
};

/// A template made by a function, for code-built scenes and tests.
class LambdaPrefab final : public Prefab {
 public:
  LambdaPrefab(std::string name, std::function<void(GameObject& root)> fill)
      : name_(std::move(name)), fill_(std::move(fill)) {}
  const std::string& name() const override { return name_; }
  GameObject& Build(World& world, GameObject* parent) const override;

 private:
  std::string name_;
  std::function<void(GameObject&)> fill_;
};

class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- Objects -------------------------------------------------------------------------------
  /// A new empty object, active, under `parent` (none: the scene root).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// A copy of a template named "<name>(Clone)", placed at a world position and rotation.
  GameObject& Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  /// A copy of a template at the template's own local placement under `parent`.
  GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
  /// Destroys the object and its children after this frame's per-frame work, or once `delay`
  /// seconds of game time have passed.
  void Destroy(GameObject& object, float delay = 0.0f);
  /// Removes one component after this frame's per-frame work.
  void Destroy(Component& component);
  /// Marks a root object (with its children) to survive scene loads.
  void DontDestroyOnLoad(GameObject& object);

  /// First active object with this name, in scene order.
  GameObject* Find(std::string_view name) const;
  /// First active object with this tag, in scene order.
  GameObject* FindWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  /// First component of kind T on an active object, in scene order.
  template <class T>
  T* FindFirst() const {
    T* found = nullptr;
    Visit([&](GameObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  void FindAll(std::vector<T*>& out, bool includeInactive = false) const {
    Visit(
        [&](GameObject& o) {
          o.GetComponents(out);
          return true;
        },
        includeInactive);
  }
  /// Walks objects depth first in scene order; `fn` (bool(GameObject&)) returns false to stop.
  /// A template rather than a std::function, so a lookup in a frame never allocates.
  template <class Fn>
  void Visit(Fn&& fn, bool includeInactive = false) const {
    for (std::size_t i = 0; i < roots_.size(); ++i)
      if (!VisitTree(*roots_[i], fn, includeInactive)) return;
  }
  std::span<GameObject* const> roots() const { return roots_; }
  /// Changes whenever an object is made or freed, renamed, retagged or moved to another parent,
  /// or a component is added or freed: what a lookup found stays what it would find while the
  /// stamp holds, apart from objects since deactivated or queued for destruction. Each object's
  /// GameObject::treeStamp says the same of its own subtree.
  std::uint64_t hierarchyStamp() const { return hierarchyStamp_; }
  /// False when no component attached in this world so far may do something in `hook` (see
  /// Component::MayHandle), so a caller can skip work for the hook without looking at any object.
  bool MayHandle(ComponentHook hook) const { return (hooks_ & hook) != 0; }

  GameObject* Resolve(Id id) const { return objects_.Get(id); }
  Component* ResolveComponent(Id id) const { return components_.Get(id); }

  // --- Scenes --------------------------------------------------------------------------------
  void SetSceneSource(SceneSource* source) { scenes_ = source; }
  SceneSource* sceneSource() const { return scenes_; }
  int sceneCount() const { return scenes_ ? scenes_->sceneCount() : 0; }
  /// Build index of the loaded scene (-1 before the first load).
  int sceneIndex() const { return sceneIndex_; }
  /// Loads a scene by build index at the end of this frame: every object but the survivors goes.
  void LoadScene(int index) { pendingScene_ = index; }
  /// Loads a scene at once; for start-up and tools, never from inside a frame (asserted): a load
  /// in the middle of the callbacks would destroy the objects the frame is walking.
  void LoadSceneNow(int index);
  const Prefab* FindPrefab(std::string_view name) const { return scenes_ ? scenes_->FindPrefab(name) : nullptr; }

  /// Set-up batches: objects created inside one get their set-up when the outermost batch ends.
  void BeginSetupBatch() { ++batchDepth_; }
  void EndSetupBatch();

  // --- Clock ---------------------------------------------------------------------------------
  /// Game seconds since the world began.
  double time() const { return time_; }
  /// Length of the current frame, seconds (capped).
  float deltaTime() const { return deltaTime_; }
  /// Physics step length, seconds (0.02 by default).
  float fixedDeltaTime() const { return config_.fixedStep; }
  std::int64_t frameCount() const { return frame_; }
  const WorldConfig& config() const { return config_; }
  Vec2 screenSize() const { return config_.screenSize; }

  // --- Frame ---------------------------------------------------------------------------------
  /// Runs one frame of `frameTime` seconds (capped to maxFrameTime).
  void Step(float frameTime);
  /// Wall-clock seconds the last frame spent in systems' physics steps, for frame reports.
  double physicsSeconds() const { return physicsSeconds_; }
  /// Game time at which the current scene was loaded.
  double sceneLoadTime() const { return sceneLoadTime_; }

  // --- Services ------------------------------------------------------------------------------
  Input& input() { return input_; }
  Random& random() { return random_; }
  Routines& routines() { return routines_; }
  Tweens& tweens() { return *tweens_; }
  Analytics& analytics() { return analytics_; }
  Haptics& haptics() { return haptics_; }
  Sounds& sounds() { return sounds_; }
  Store& store() { return *store_; }
  AssetLibrary& assets() { return assets_; }
  void SetStore(std::unique_ptr<Store> store) { store_ = std::move(store); }
  void SetObserver(WorldObserver* observer) { observer_ = observer; }
  WorldObserver* observer() const { return observer_; }

  /// Adds an engine system; systems run in `order` within each phase.
  System& AddSystem(std::unique_ptr<System> system);
  /// The first system that is an S, or none. Each kind's answer is remembered until the next
  /// AddSystem, so components asking every frame cast through the system list once.
  template <class S>
  S* GetSystem() const {
    const void* kind = &systemKindTag_<S>;
    for (std::size_t i = 0; i < systemLookupCount_; ++i)
      if (systemLookups_[i].kind == kind) return static_cast<S*>(systemLookups_[i].system);
    S* found = nullptr;
    for (const auto& s : systems_)
      if ((found = dynamic_cast<S*>(s.get())) != nullptr) break;
    if (systemLookupCount_ < systemLookups_.size()) systemLookups_[systemLookupCount_++] = {kind, found};
    return found;
  }

  /// One instance per world of a plain type, made on first use (world-wide state such as the
  /// game-status events). Lives as long as the world.
  template <class T>
  T& Global() {
    auto it = globals_.find(std::type_index(typeid(T)));
    if (it == globals_.end())
      it = globals_.emplace(std::type_index(typeid(T)), std::make_shared<T>(*this)).first;
    return *static_cast<T*>(it->second.get());
  }

 private:
  friend class GameObject;
  friend class Component;

  // Frame phases, in order.
  void SampleInput(float dt);
  void RunStarts();
  void RunFixedSteps();
  void RunFixedUpdates();
  void RunUpdates();
  void ResumeRoutines();
  void AdvanceTweens();
  void RunLateWork();
  void RunCleanup();
  void Render();

  GameObject& NewObject(std::string name, GameObject* parent);
  /// Moves the hierarchy stamp on, and stamps `where` (none: only the list of roots changed)
  /// and every object above it with it.
  void HierarchyChanged(GameObject* where);
  void Register(Component& component);
  void QueueStart(Component& component);
  void Awaken(GameObject& object);
  void ActivationChanged(GameObject& object, bool nowActive);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void ClearScene(bool keepSurvivors);
  void FlushDestroyQueues();
  void CompactLists();
  void BuildScene(int index);
  template <class Fn>
  static bool VisitTree(GameObject& o, Fn& fn, bool includeInactive) {
    if (o.destroyQueued() || (!includeInactive && !o.activeInHierarchy())) return true;
    if (!fn(o)) return false;
    // Re-read the children each time round: `fn` may add some.
    for (std::size_t i = 0; i < o.children().size(); ++i)
      if (!VisitTree(*o.children()[i], fn, includeInactive)) return false;
    return true;
  }

  WorldConfig config_;
  SlotTable<GameObject> objects_;
  SlotTable<Component> components_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> updateList_;
  std::vector<Component*> fixedList_;
  std::vector<Component*> startQueue_;
  std::vector<GameObject*> awakeQueue_;
  struct DelayedDestroy {
    double due;
    ObjectRef object;
  };
  std::vector<DelayedDestroy> delayed_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<GameObject*> objectsDestroying_;
  std::vector<Component*> componentsDestroying_;
  std::vector<std::unique_ptr<System>> systems_;
  // GetSystem's answers by kind; a kind's tag is the address of its own variable.
  template <class S>
  static inline char systemKindTag_ = 0;
  struct SystemLookup {
    const void* kind = nullptr;
    void* system = nullptr;
  };
  mutable std::array<SystemLookup, 32> systemLookups_{};
  mutable std::size_t systemLookupCount_ = 0;
  std::unordered_map<std::type_index, std::shared_ptr<void>> globals_;

  Input input_;
  Random random_;
  Routines routines_;
  std::unique_ptr<Tweens> tweens_;
  Analytics analytics_;
  Haptics haptics_;
  Sounds sounds_;
  std::unique_ptr<Store> store_;
  AssetLibrary assets_;
  SceneSource* scenes_ = nullptr;
  WorldObserver* observer_ = nullptr;

  double time_ = 0.0;
  double fixedTime_ = 0.0;
  double physicsSeconds_ = 0.0;
  std::uint64_t hierarchyStamp_ = 0;
  std::uint8_t hooks_ = 0;  ///< the hooks of every component attached so far
  std::uint64_t poseStamps_ = 0;  ///< the last stamp given to a computed world placement
  std::uint64_t poseWrites_ = 1;  ///< changes of local placements and parents so far, plus one
  double sceneLoadTime_ = 0.0;
  float deltaTime_ = 0.0f;
  std::int64_t frame_ = 0;
  int sceneIndex_ = -1;
  int pendingScene_ = -1;
  int batchDepth_ = 0;
  bool listsDirty_ = false;
  bool inFrame_ = false;
};

}  // namespace cr
