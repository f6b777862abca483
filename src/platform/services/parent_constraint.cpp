/*
 * Makes an object follow a weighted mix of source objects. While locked, Place averages the
 * sources' poses, each with its offset, and writes the result as local values on the driven axes;
 * while unlocked, CaptureOffsets works the other way and records offsets from the current pose.
 * Sources, offsets and cached turns are parallel lists sharing one index, kept equally long by
 * MatchOffsetsToSources. Changes to the sources are passed to the solver, which calls Apply once
 * the things this object depends on are placed.
 */
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>

#include "platform/constraint.h"
#include "platform/services/constraint_solver.h"

namespace cr {

namespace {

// Takes the driven value on the chosen axes and keeps the present one on the others.
Vec3 PickAxes(ConstraintAxes axes, Vec3 driven, Vec3 kept) {
  return {axes.x ? driven.x : kept.x, axes.y ? driven.y : kept.y, axes.z ? driven.z : kept.z};
}

// The blend toward the sources; exact at weight 1, where it is nearly always used.
Vec3 Blend(Vec3 rest, Vec3 target, float weight) { return weight >= 1.0f ? target : glm::mix(rest, target, weight); }
Quat Blend(Quat rest, Quat target, float weight) { return weight >= 1.0f ? target : Slerp(rest, target, weight); }

constexpr std::size_t kSourceRoom = 4;

std::ptrdiff_t At(int index) { return static_cast<std::ptrdiff_t>(index); }

}  // namespace

int ParentConstraint::AddSource(const ConstraintSource& source) {
  sources_.push_back(source);
  // Gives the new source zero offsets, since growing the lists fills them with zeros.
  MatchOffsetsToSources();
  SourcesChanged();
  return sourceCount() - 1;
}

void ParentConstraint::RemoveSource(int index) {
  assert(HasSource(index) && "ParentConstraint::RemoveSource: no source at this index; check sourceCount() first");
  if (!HasSource(index)) return;
  // Evens out the lists first, so that the erases below have an element at this index in each of
  // them. Later sources then move down by one, together with their offsets.
  MatchOffsetsToSources();
  sources_.erase(sources_.begin() + At(index));
  translationOffsets_.erase(translationOffsets_.begin() + At(index));
  rotationOffsets_.erase(rotationOffsets_.begin() + At(index));
  offsetTurns_.erase(offsetTurns_.begin() + At(index));
  SourcesChanged();
}

ConstraintSource ParentConstraint::GetSource(int index) const {
  assert(HasSource(index) && "ParentConstraint::GetSource: no source at this index; check sourceCount() first");
  return HasSource(index) ? sources_[static_cast<std::size_t>(index)] : ConstraintSource{};
}

void ParentConstraint::SetSource(int index, const ConstraintSource& source) {
  assert(HasSource(index) && "ParentConstraint::SetSource: no source at this index; use AddSource to add one");
  if (!HasSource(index)) return;
  sources_[static_cast<std::size_t>(index)] = source;
  // The offsets at this index stay and now apply to the new source; the order of application may
  // differ, so the solver must plan again.
  SourcesChanged();
}

Vec3 ParentConstraint::GetTranslationOffset(int index) const {
  assert(HasSource(index) && "ParentConstraint::GetTranslationOffset: no source at this index");
  const auto i = static_cast<std::size_t>(index);
  // Being const, this cannot even out the lists, so an offset not yet stored reads as zero.
  return i < translationOffsets_.size() ? translationOffsets_[i] : Vec3{0.0f};
}

void ParentConstraint::SetTranslationOffset(int index, Vec3 offset) {
  assert(HasSource(index) && "ParentConstraint::SetTranslationOffset: no source at this index; add the source first");
  if (!HasSource(index)) return;
  MatchOffsetsToSources();
  // Offsets don't affect what this constraint depends on, so the solver's plan stays valid.
  translationOffsets_[static_cast<std::size_t>(index)] = offset;
}

Vec3 ParentConstraint::GetRotationOffset(int index) const {
  assert(HasSource(index) && "ParentConstraint::GetRotationOffset: no source at this index");
  const auto i = static_cast<std::size_t>(index);
  return i < rotationOffsets_.size() ? rotationOffsets_[i] : Vec3{0.0f};
}

void ParentConstraint::SetRotationOffset(int index, Vec3 degrees) {
  assert(HasSource(index) && "ParentConstraint::SetRotationOffset: no source at this index; add the source first");
  if (!HasSource(index)) return;
  MatchOffsetsToSources();
  // The cached turn is left stale here; OffsetTurnOf notices the new angles when it next needs
  // them.
  rotationOffsets_[static_cast<std::size_t>(index)] = degrees;
}

void ParentConstraint::Awake() {
  solver_ = world().GetSystem<ConstraintSolver>();
  assert(solver_ && "ParentConstraint: this world has no constraint solver; call InstallServices(world) first");
  if (solver_) solver_->Add(*this);
  // Room for a few sources, so that a chain item following its next entry allocates nothing.
  sources_.reserve(kSourceRoom);
  translationOffsets_.reserve(kSourceRoom);
  rotationOffsets_.reserve(kSourceRoom);
  offsetTurns_.reserve(kSourceRoom);
  MatchOffsetsToSources();
}

// Files may list fewer (or more) offsets than sources; missing ones are zero.
void ParentConstraint::OnValidate() {
  MatchOffsetsToSources();
  // The sources themselves may have been replaced, so the planned order can't be relied on.
  SourcesChanged();
}

void ParentConstraint::OnDestroy() {
  // The solver holds plain pointers, so the constraint must leave its list before it goes away.
  if (solver_) solver_->Remove(*this);
  solver_ = nullptr;
}

void ParentConstraint::MatchOffsetsToSources() {
  translationOffsets_.resize(sources_.size(), Vec3{0.0f});
  rotationOffsets_.resize(sources_.size(), Vec3{0.0f});
  offsetTurns_.resize(sources_.size());
}

Quat ParentConstraint::OffsetTurnOf(std::size_t index) {
  CachedTurn& cached = offsetTurns_[index];
  const Vec3 degrees = rotationOffsets_[index];
  // Compared bit for bit, so a turn made once is the very one EulerToQuat gives for these angles.
  if (std::memcmp(&degrees, &cached.degrees, sizeof degrees) != 0) cached = {degrees, EulerToQuat(degrees)};
  return cached.turn;
}

void ParentConstraint::SourcesChanged() {
  // Before Awake there is no solver to tell, and joining one later makes it plan anew anyway.
  if (solver_) solver_->SourcesChanged();
}

void ParentConstraint::Apply() {
  if (locked)
    Place();
  else
    CaptureOffsets();
}

void ParentConstraint::Place() {
  Vec3 position{0.0f};
  Quat rotationSum{0.0f, 0.0f, 0.0f, 0.0f};
  Quat first = kIdentityRotation;
  float total = 0.0f;
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    const GameObject* source = sources_[i].sourceTransform.get();
    const float w = sources_[i].weight;
    // Sources that are gone or have no positive weight drop out, and the others share the result
    // among themselves.
    if (source == nullptr || w <= 0.0f) continue;
    const Quat sourceRotation = source->rotation();
    Quat q = sourceRotation * OffsetTurnOf(i);
    // Average rotations on one hemisphere: q and -q are the same turn.
    if (total == 0.0f)
      first = q;
    else if (glm::dot(first, q) < 0.0f)
      q = -q;
    // The offset is in the source's own axes, so it swings around as the source turns; the
    // source's scale plays no part.
    position += (source->position() + sourceRotation * translationOffsets_[i]) * w;
    rotationSum += q * w;
    total += w;
  }
  // With no usable source the object stays where it is, and the division below never meets zero.
  if (total <= 0.0f) return;
  // Weights are relative: sources at x 0 and 4 with weights 1 and 3 give 12 / 4 = 3. The rotation
  // needs no such division, since normalizing removes the scale.
  position /= total;
  const Quat rotation = glm::normalize(rotationSum);

  GameObject& self = gameObject();
  const GameObject* parent = self.parent();
  // The average is in world space, but the axis choice and the rest pose are local to the parent,
  // so it is converted first.
  const Vec3 localTarget = parent ? parent->InverseTransformPoint(position) : position;
  const Quat localRotationTarget = parent ? glm::inverse(parent->rotation()) * rotation : rotation;
  const float w = std::clamp(weight, 0.0f, 1.0f);

  if (!translationAxis.none()) {
    // Below full weight the object sits between rest and target: rest x 0, target x 8 and weight
    // 0.25 give 2.
    const Vec3 p = Blend(translationAtRest, localTarget, w);
    self.SetLocalPosition(PickAxes(translationAxis, p, self.localPosition()));
  }
  if (rotationAxis.none()) return;
  // The rest rotation counts only below full weight.
  const Quat q = w >= 1.0f ? localRotationTarget : Blend(EulerToQuat(rotationAtRest), localRotationTarget, w);
  // With all three axes driven the rotation is set directly; only a partial choice needs the
  // detour through angles, to keep the undriven ones.
  if (rotationAxis.all())
    self.SetLocalRotation(q);
  else
    self.SetLocalEulerAngles(PickAxes(rotationAxis, QuatToEuler(q), self.localEulerAngles()));
}

// The inverse of Place: a source at x 5 without rotation and the object at x 7 give an offset of
// 2, so locking afterwards with that single source at full weight leaves the object in place. Runs
// on each Apply while unlocked, replacing offsets set by hand.
void ParentConstraint::CaptureOffsets() {
  const GameObject& self = gameObject();
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    const GameObject* source = sources_[i].sourceTransform.get();
    // A missing source keeps the offsets it had.
    if (source == nullptr) continue;
    const Quat toSource = glm::inverse(source->rotation());
    translationOffsets_[i] = toSource * (self.position() - source->position());
    rotationOffsets_[i] = QuatToEuler(toSource * self.rotation());
  }
  // The rest pose is captured too, so lowering the weight after locking leads back to this pose.
  translationAtRest = self.localPosition();
  rotationAtRest = self.localEulerAngles();
}

}  // namespace cr
