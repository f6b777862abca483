/*
 * Keeps the object tree and its world-space poses, and runs component hooks. Local position,
 * rotation and scale are the source data; world values are computed when read and cached under
 * stamps, so a read checks the chain of parents and recomputes only what differs. Changes of
 * structure, name or tag go to the World through HierarchyChanged, changes of effective activity
 * through ActivationChanged. Components fold their state into one runnable flag, which the virtual
 * hook loop tests before each call.
 */
#include <algorithm>
#include <cassert>

#include "platform/world.h"

namespace cr {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), poseWrites_(&world.poseWrites_), name_(std::move(name)) {}

GameObject::~GameObject() = default;

// The reference c outlives the move, because only ownership of the heap object changes hands.
// object_ is set before Register, so the World receives a component that already knows its owner.
// Hook bits are OR-ed into both the object and the World, so attaching never clears one.
Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  hooks_ = static_cast<std::uint8_t>(hooks_ | c.dispatch_->hooks);
  world_->hooks_ = static_cast<std::uint8_t>(world_->hooks_ | c.dispatch_->hooks);
  components_.push_back(std::move(component));
  world_->HierarchyChanged(this);
  world_->Register(c);
  return c;
}

void GameObject::SetName(std::string name) {
  name_ = std::move(name);
  world_->HierarchyChanged(this);
}

void GameObject::AssignName(std::string_view name) {
  name_.assign(name);
  world_->HierarchyChanged(this);
}

void GameObject::SetTag(std::string tag) {
  tag_ = std::move(tag);
  world_->HierarchyChanged(this);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Stops where the effective state stays the same, since descendants depend on this object only
// through that state. Activating an object under an inactive parent therefore reports nothing
// until the parent itself becomes active.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  world_->ActivationChanged(*this, now);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy(now);
}

// The new parent must be neither this object nor one of its descendants. World values are read
// before any relinking, because afterwards they would be computed against the new parent. With
// keepWorld false the local values stay, so the object takes the same offset under its new parent.
void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  assert((!parent || !parent->IsChildOf(*this)) && "SetParent: the new parent is inside this object");
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();

  auto& oldSiblings = parent_ ? parent_->children_ : world_->roots_;
  std::erase(oldSiblings, this);
  world_->HierarchyChanged(parent_);
  parent_ = parent;
  (parent ? parent->children_ : world_->roots_).push_back(this);
  world_->HierarchyChanged(this);
  if (parent) survivesLoads_ = false;

  PoseChanged();
  if (keepWorld) {
    SetPositionAndRotation(worldPosition, worldRotation);
    const Vec3 parentScale = parent ? parent->lossyScale() : Vec3{1.0f};
    // Divides by the parent's magnitude and puts its sign back; the clamp prevents division by
    // zero. World scale 6 under parent scale -2 gives 6 / 2 * -1 = -3, and -3 * -2 is 6 again.
    SetLocalScale(worldScale / glm::max(glm::abs(parentScale), Vec3{1e-6f}) * glm::sign(parentScale));
  }
  RefreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (GameObject* child : children_)
    if (child->name_ == name && !child->destroyQueued_) return child;
  return nullptr;
}

int GameObject::siblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : world_->roots_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

const GameObject::WorldCache& GameObject::Cached() const {
  return cache_.checkedAt == *poseWrites_ ? cache_ : Revalidate();
}

// Refreshes the ancestors first, so the parent's cached pose can be read directly. If a sibling
// moved, poseWrites_ differs but poseVersion_ and the parent's stamp still match, so only
// checkedAt is renewed. Stamp 0 means never computed.
const GameObject::WorldCache& GameObject::Revalidate() const {
  const std::uint64_t parentStamp = parent_ ? parent_->Cached().stamp : 0;
  cache_.checkedAt = *poseWrites_;
  if (cache_.stamp != 0 && cache_.version == poseVersion_ && cache_.parentStamp == parentStamp) return cache_;
  if (parent_) {
    const WorldPose& above = parent_->cache_.pose;
    cache_.pose = {above.TransformPoint(localPosition_), above.rotation * localRotation_, above.scale * localScale_};
  } else {
    cache_.pose = {localPosition_, localRotation_, localScale_};
  }
  cache_.version = poseVersion_;
  cache_.parentStamp = parentStamp;
  // A fresh stamp makes children recompute at their next check and also outdates this object's
  // cached matrix, inverse and position.
  cache_.stamp = ++world_->poseStamps_;
  return cache_;
}

// Call Cached() first: this compares stamps but does not renew them. The ancestors are then
// current too, as Revalidate has walked them.
const Mat4& GameObject::CurrentMatrix() const {
  if (cache_.matrixStamp == cache_.stamp) return cache_.localToWorld;
  const Mat4 local = glm::translate(Mat4{1.0f}, localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4{1.0f}, localScale_);
  cache_.localToWorld = parent_ ? parent_->CurrentMatrix() * local : local;
  cache_.matrixStamp = cache_.stamp;
  return cache_.localToWorld;
}

Mat4 GameObject::localToWorld() const {
  Cached();
  return CurrentMatrix();
}

Vec3 GameObject::TransformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  const WorldCache& cache = Cached();
  if (cache.inverseStamp != cache.stamp) {
    cache_.worldToLocal = glm::inverse(CurrentMatrix());
    cache_.inverseStamp = cache.stamp;
  }
  return Vec3(cache.worldToLocal * Vec4(world, 1.0f));
}

Vec3 GameObject::PositionUnderParent() const {
  const WorldCache& cache = Cached();
  if (cache.positionStamp != cache.stamp) {
    cache_.position = parent_->TransformPoint(localPosition_);
    cache_.positionStamp = cache.stamp;
  }
  return cache.position;
}

void GameObject::SetPositionUnderParent(Vec3 world) {
  localPosition_ = parent_->InverseTransformPoint(world);
  PoseChanged();
}

Quat GameObject::rotation() const { return Cached().pose.rotation; }

void GameObject::SetRotation(Quat world) {
  // World rotation is parent * local, so local is inverse(parent) * world; normalizing keeps
  // rounding errors from building up.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
  PoseChanged();
}

void GameObject::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 GameObject::lossyScale() const { return Cached().pose.scale; }

// --- Component -----------------------------------------------------------------------------------

template <void (Component::*Hook)()>
std::size_t Component::RunVirtual(const std::vector<Component*>& list, std::size_t i, std::size_t count) {
  for (; i < count; ++i) {
    Component* c = list[i];
    if (c->dispatch_ != &kVirtualDispatch) break;
    if (c->runnable_) (c->*Hook)();
  }
  return i;
}

const ComponentDispatch Component::kVirtualDispatch{&RunVirtual<&Component::Update>, &RunVirtual<&Component::FixedUpdate>,
                                                    kEveryHook};

// A component that does not override a hook reaches the base until the next cleanup, which takes
// it off that hook's list, so the frame loop never checks after a call.
void Component::Update() {
  overridesUpdate_ = false;
  world().listsDirty_ = true;
}

void Component::FixedUpdate() {
  overridesFixedUpdate_ = false;
  world().listsDirty_ = true;
}

void Component::RefreshRunnable() {
  runnable_ = started_ && enabled_ && !destroyQueued_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshRunnable();
  // A component first enabled after waking still needs its start; runnable_ stays false until
  // started_ is set.
  if (enabled && awoken_ && !started_) world().QueueStart(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return world().routines().Start(*this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }

void Component::StopAllRoutines() {
  if (routineCount_ > 0) world().routines().StopAllHostedBy(*this);
}

}  // namespace cr
