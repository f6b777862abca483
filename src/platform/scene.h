#pragma once
// Scene objects and components: the game-facing object model.
//
// A GameObject has a name, a tag, an active flag, a parent with ordered children, a transform and
// an ordered list of components. A Component holds the game's logic and receives the engine's
// callbacks (see world.h for the order within a frame). Objects and components are owned by the
// World; game code keeps Ref<T> or ObjectRef handles, which read as none once the target is gone.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/handle.h"
#include "platform/maths.h"
#include "platform/routine.h"

namespace cr {

class World;
class GameObject;
class Component;
class Collider;
struct Collision;

GameObject* ResolveObject(const World* world, Id id);
Component* ResolveComponent(const World* world, Id id);

/// World position, rotation and scale of an object (scale as GameObject::lossyScale), the
/// position composed through the parents' rotations and scales rather than their matrices.
struct WorldPose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
  friend bool operator==(const WorldPose&, const WorldPose&) = default;

  /// A point given in the object's local space, in world space.
  Vec3 TransformPoint(Vec3 local) const { return position + rotation * (scale * local); }
};

/// Handle to a scene object; reads as none once the object is destroyed.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const GameObject* object);  // NOLINT: a pointer converts to its handle
  GameObject* get() const { return ResolveObject(world_, id_); }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.world_ == b.world_ && a.id_ == b.id_; }

 private:
  World* world_ = nullptr;
  Id id_;
};

/// Handle to a component of kind T; reads as none once the component or its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(const T* component);  // NOLINT: a pointer converts to its handle
  T* get() const { return static_cast<T*>(ResolveComponent(world_, id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  Id id() const { return id_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.world_ == b.world_ && a.id_ == b.id_; }

 private:
  World* world_ = nullptr;
  Id id_;
};

/// How the frame loop reaches one kind's per-frame hooks. A run is one call for consecutive
/// components of a kind in a hook's list: it calls the hook of each that may run, directly when
/// the kind is known, and returns the index after the run. Runs index the list rather than hold
/// pointers into it, since a hook may add components to it.
struct ComponentDispatch {
  using Run = std::size_t (*)(const std::vector<Component*>& list, std::size_t from, std::size_t count);
  Run update;
  Run fixedUpdate;
  std::uint8_t hooks;  ///< ComponentHook bits of the hooks the kind may do something in
};

/// The per-frame and physics hooks, as bits: a kind known to keep the base's empty hook is never
/// put on that hook's list nor called for it.
enum ComponentHook : std::uint8_t {
  kUpdateHook = 1 << 0,
  kFixedUpdateHook = 1 << 1,
  kTriggerEnterHook = 1 << 2,
  kTriggerStayHook = 1 << 3,
  kTriggerExitHook = 1 << 4,
  kCollisionEnterHook = 1 << 5,
  kEveryHook = 0x3f,
};

template <class T>
struct KindDispatch;

/// Base of every component. Override only the hooks you need: the engine keeps per-frame and
/// per-step lists of the components that override Update and FixedUpdate, and no others.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *object_; }
  World& world() const;
  Id id() const { return id_; }

  bool enabled() const { return enabled_; }
  /// Enabling a component that never started schedules its Start for the next start pass.
  void SetEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  /// Destroyed (itself or with its object) and waiting for the end of the frame to go.
  bool destroyQueued() const { return destroyQueued_; }
  /// Set up (Awake has run); only set-up components get OnDestroy.
  bool awoken() const { return awoken_; }
  /// False when this component's kind is known to keep the base's empty `hook`, so calling it
  /// would do nothing; true otherwise.
  bool MayHandle(ComponentHook hook) const { return (dispatch_->hooks & hook) != 0; }

  template <class T>
  T* GetComponent() const;
  /// This component as a T (a kind derived from it, or an interface it implements), or none: what
  /// dynamic_cast gives, worked out once per kind and remembered for later components of it.
  template <class T>
  T* As();
  template <class T>
  const T* As() const {
    return const_cast<Component*>(this)->As<T>();
  }

  /// Runs `routine` until its first wait, then resumes it from the frame loop. The routine stops
  /// when this component's object is deactivated or destroyed; disabling the component does not.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Engine callbacks. Set-up (Awake) runs once when the object is created or first activated;
  // Start once before the first Update; OnValidate is the level editor's edit hook.
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update();
  virtual void FixedUpdate();
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnValidate() {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class GameObject;
  GameObject* object_ = nullptr;
  Id id_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool overridesUpdate_ = true;
  bool overridesFixedUpdate_ = true;
  bool destroyQueued_ = false;
  bool runnable_ = false;  // started, enabled, object active and not being destroyed
  int routineCount_ = 0;  // routines hosted or owned here, so teardown skips the scan when 0
  // The runs of components whose kind the engine was not told: one virtual call per hook.
  static const ComponentDispatch kVirtualDispatch;
  template <void (Component::*Hook)()>
  static std::size_t RunVirtual(const std::vector<Component*>& list, std::size_t from, std::size_t count);
  const ComponentDispatch* dispatch_ = &kVirtualDispatch;  // this component's kind's runs
  friend class Routines;
  template <class T>
  friend struct KindDispatch;
  template <class T, class... Args>
  friend std::unique_ptr<T> MakeComponent(Args&&... args);
  void RefreshRunnable();
};

namespace detail {

template <class Member>
struct HookOwner;
template <class C, class M>
struct HookOwner<M C::*> {
  using type = C;
};

/// A hook is overridden when its member pointer names a class below Component. A hook the engine
/// cannot name (private, or overloaded) counts as overridden, so it is still called.
template <class Method>
constexpr bool DeclaredBelowComponent() {
  return !std::is_same_v<typename HookOwner<Method>::type, Component>;
}

}  // namespace detail

namespace detail {

/// Whether components of each exact kind are a T, one small table per T and thread: a cast that
/// finds its kind here needs no dynamic_cast, whose type-name comparisons cost in per-frame walks.
template <class T>
struct KindCasts {
  struct Entry {
    const ComponentDispatch* kind = nullptr;
    bool is = false;
  };
  static constexpr std::size_t kEntries = 128;
  static inline thread_local std::array<Entry, kEntries> entries{};
};

}  // namespace detail

template <class T>
T* Component::As() {
  auto cast = [this] { return dynamic_cast<T*>(this); };
  const auto exact = [this] {
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(this);
    } else {
      return dynamic_cast<T*>(this);
    }
  };
  // Only components made as their exact kind share a kind's answer.
  if (dispatch_ == &kVirtualDispatch) return cast();
  auto& entries = detail::KindCasts<T>::entries;
  constexpr std::size_t kEntries = detail::KindCasts<T>::kEntries;
  std::size_t i = (reinterpret_cast<std::uintptr_t>(dispatch_) / alignof(ComponentDispatch)) % kEntries;
  for (std::size_t probes = 0; probes < kEntries; ++probes, i = (i + 1) % kEntries) {
    auto& entry = entries[i];
    if (entry.kind == dispatch_) return entry.is ? exact() : nullptr;
    if (entry.kind != nullptr) continue;
    T* t = cast();
    entry = {dispatch_, t != nullptr};
    return t;
  }
  return cast();
}

/// The runs of kind T: each hook is called as T's own, not through the vtable, so the compiler
/// can inline it. Only components made by MakeComponent<T> (exactly T, never a kind derived from
/// it) take these runs. A kind that declares a hook out of the engine's reach gets virtual calls.
template <class T>
struct KindDispatch {
  static constexpr std::uint8_t HooksOfKind() {
    std::uint8_t hooks = kEveryHook;
    auto drop = [&hooks](bool overridden, ComponentHook hook) {
      if (!overridden) hooks = static_cast<std::uint8_t>(hooks & ~hook);
    };
    if constexpr (requires { &T::Update; }) drop(detail::DeclaredBelowComponent<decltype(&T::Update)>(), kUpdateHook);
    if constexpr (requires { &T::FixedUpdate; })
      drop(detail::DeclaredBelowComponent<decltype(&T::FixedUpdate)>(), kFixedUpdateHook);
    if constexpr (requires { &T::OnTriggerEnter; })
      drop(detail::DeclaredBelowComponent<decltype(&T::OnTriggerEnter)>(), kTriggerEnterHook);
    if constexpr (requires { &T::OnTriggerStay; })
      drop(detail::DeclaredBelowComponent<decltype(&T::OnTriggerStay)>(), kTriggerStayHook);
    if constexpr (requires { &T::OnTriggerExit; })
      drop(detail::DeclaredBelowComponent<decltype(&T::OnTriggerExit)>(), kTriggerExitHook);
    if constexpr (requires { &T::OnCollisionEnter; })
      drop(detail::DeclaredBelowComponent<decltype(&T::OnCollisionEnter)>(), kCollisionEnterHook);
    return hooks;
  }
  template <class Call>
  static std::size_t RunOf(const std::vector<Component*>& list, std::size_t i, std::size_t count, Call call) {
    const ComponentDispatch* kind = list[i]->dispatch_;
    for (; i < count; ++i) {
      Component* c = list[i];
      if (c->dispatch_ != kind) break;
      if (c->runnable_) call(*static_cast<T*>(c));
    }
    return i;
  }
  static std::size_t RunUpdate(const std::vector<Component*>& list, std::size_t from, std::size_t count) {
    return RunOf(list, from, count, [](T& t) {
      if constexpr (requires { t.T::Update(); }) {
        t.T::Update();
      } else {
        static_cast<Component&>(t).Update();
      }
    });
  }
  static std::size_t RunFixedUpdate(const std::vector<Component*>& list, std::size_t from, std::size_t count) {
    return RunOf(list, from, count, [](T& t) {
      if constexpr (requires { t.T::FixedUpdate(); }) {
        t.T::FixedUpdate();
      } else {
        static_cast<Component&>(t).FixedUpdate();
      }
    });
  }
  static constexpr ComponentDispatch kDispatch{&RunUpdate, &RunFixedUpdate, HooksOfKind()};
};

/// A new component of kind T, dispatched as T by the frame loop. AddComponent<T> and the
/// registry make components this way.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "MakeComponent<T>: T must derive from cr::Component");
  auto made = std::make_unique<T>(std::forward<Args>(args)...);
  made->dispatch_ = &KindDispatch<T>::kDispatch;
  return made;
}

/// A scene object: name, tag, active flag, hierarchy, transform and components.
class alignas(64) GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  World& world() const { return *world_; }
  Id id() const { return id_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  /// As SetName, written into the name's own room: a name that fits it allocates nothing.
  void AssignName(std::string_view name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activating runs the set-up of components never set up; deactivating stops their routines.
  void SetActive(bool active);

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  /// Moves this object under `parent` (none: to the scene root). With keepWorld the world
  /// placement stays; without it the local placement stays.
  void SetParent(GameObject* parent, bool keepWorld = true);
  std::span<GameObject* const> children() const { return children_; }
  /// Room for `extra` more children, for an object that takes children in play (a hand, a
  /// carrier): reserved when its level starts, the parenting in play takes nothing from the heap.
  void ReserveChildren(int extra) { children_.reserve(children_.size() + static_cast<std::size_t>(extra)); }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  /// Direct child with this name, active or not; none if absent.
  GameObject* FindChild(std::string_view name) const;
  int siblingIndex() const;
  /// The world's hierarchy stamp at the last change within this subtree: an object in it made
  /// or freed, renamed, retagged, moved in or out, or given or freed a component. While it
  /// holds, a walk of the subtree finds what it found, apart from activation and queued
  /// destruction, which are read live. It only grows, so an object made later at the address
  /// of a freed one never shows the freed one's stamp.
  std::uint64_t treeStamp() const { return treeStamp_; }
  bool IsChildOf(const GameObject& ancestor) const;
  GameObject& root();

  // Transform. Rotations are quaternions; Euler angles are degrees (see maths.h).
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    PoseChanged();
  }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    PoseChanged();
  }
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(Vec3 degrees) {
    localRotation_ = EulerToQuat(degrees);
    PoseChanged();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    PoseChanged();
  }

  Vec3 position() const { return parent_ ? PositionUnderParent() : localPosition_; }
  void SetPosition(Vec3 world) {
    // A root's world position is its local one, so tweens and physics moving roots skip a call.
    if (parent_) {
      SetPositionUnderParent(world);
    } else {
      SetLocalPosition(world);
    }
  }
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
  Vec3 lossyScale() const;
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  Mat4 localToWorld() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  /// Changes whenever the world placement may have changed: a placement set on this object or
  /// on any parent above it, or a new parent anywhere up the chain. Equal stamps of one object
  /// mean an unchanged world placement, so callers can skip work for what did not move.
  std::uint64_t poseStamp() const { return Cached().stamp; }
  /// The world placement as position, rotation and scale, kept with the world matrix: the form
  /// the physics system places colliders and bodies by.
  const WorldPose& worldPose() const { return Cached().pose; }
  /// The world placement and its stamp, from one check of the kept placement.
  const WorldPose& worldPose(std::uint64_t& stamp) const {
    const WorldCache& cache = Cached();
    stamp = cache.stamp;
    return cache.pose;
  }

  // Components.
  /// Adds a component; its set-up runs at once when the object is active (or at the end of the
  /// current load or copy when one is under way).
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from cr::Component");
    auto owned = MakeComponent<T>(std::forward<Args>(args)...);
    T& c = *owned;
    Attach(std::move(owned));
    return c;
  }
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = c->template As<T>(); t && !c->destroyQueued_) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = c->template As<T>(); t && !c->destroyQueued_) out.push_back(t);
  }
  /// First T on this object or a descendant, depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (GameObject* child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  std::span<const std::unique_ptr<Component>> components() const { return components_; }
  /// False when no component this object has had may do something in `hook` (see
  /// Component::MayHandle), so a caller can skip the object without looking at its components.
  bool MayHandle(ComponentHook hook) const { return (hooks_ & hook) != 0; }

  bool survivesLoads() const { return survivesLoads_; }
  bool destroyQueued() const { return destroyQueued_; }

 private:
  friend class World;
  GameObject(World& world, std::string name);
  Component& Attach(std::unique_ptr<Component> component);
  void RefreshActiveInHierarchy(bool parentActive);
  void SetPositionUnderParent(Vec3 world);
  Vec3 PositionUnderParent() const;
  // Every change of a local placement or of a parent also counts in the world's write count, so
  // a read that finds the count where it was at its last check knows no placement anywhere has
  // changed since, and skips the walk up the parent chain.
  void PoseChanged() {
    ++poseVersion_;
    ++*poseWrites_;
  }

  // World placement, computed once per change: valid while the local placement's version and
  // the parent's stamp are those it was computed from. The matrix is made only when asked for:
  // most moves are read as a pose (physics, parent constraints) and never as a matrix.
  struct WorldCache {
    std::uint64_t stamp = 0;  ///< 0: never computed
    std::uint64_t parentStamp = 0;
    std::uint32_t version = 0;
    std::uint64_t checkedAt = 0;  ///< the world's pose write count when last found current
    WorldPose pose;
    std::uint64_t matrixStamp = 0;  ///< the stamp localToWorld was made for
    Mat4 localToWorld{1.0f};
    // Kept for the reads that come again and again while an object stands still: the world
    // position of a child read every frame, and the inverse of a parent whose children are moved
    // in world space.
    std::uint64_t positionStamp = 0;  ///< the stamp position was worked out for
    Vec3 position{0.0f};
    std::uint64_t inverseStamp = 0;  ///< the stamp worldToLocal was made for
    Mat4 worldToLocal{1.0f};
  };
  const WorldCache& Cached() const;
  const WorldCache& Revalidate() const;
  /// The world matrix for the current stamp; Cached() must have run on this object first, so the
  /// caches up the chain are current.
  const Mat4& CurrentMatrix() const;

  // What the physics sync and the pose reads of every frame look at comes first, so that for an
  // object that did not move they read one cache line: activation, the parent, and whether the
  // kept world placement still holds.
  World* world_;
  Id id_;
  GameObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool survivesLoads_ = false;
  bool destroyQueued_ = false;
  std::uint8_t hooks_ = 0;  // the hooks of every component attached so far
  std::uint32_t poseVersion_ = 1;
  std::uint64_t* poseWrites_;
  mutable WorldCache cache_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  std::uint64_t treeStamp_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

/// An object template: builds a fresh object tree on request. Content files provide them; tests
/// can build one from a function (see LambdaPrefab in world.h).
class Prefab {
 public:
  virtual ~Prefab() = default;
  virtual const std::string& name() const = 0;
  /// Creates the template's tree under `parent` (none: the scene root) and returns its root.
  /// Called inside a set-up batch: set-up runs once the whole tree exists.
  virtual GameObject& Build(World& world, GameObject* parent) const = 0;
};

inline World& Component::world() const { return object_->world(); }

inline bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

inline ObjectRef::ObjectRef(const GameObject* object)
    : world_(object ? &object->world() : nullptr), id_(object ? object->id() : Id{}) {}

template <class T>
Ref<T>::Ref(const T* component)
    : world_(component ? &component->world() : nullptr), id_(component ? component->id() : Id{}) {}

}  // namespace cr
