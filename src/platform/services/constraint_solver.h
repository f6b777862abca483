#pragma once
// ConstraintSolver: places every parent-constrained object in the late phase, before the camera
// director, solving each constraint after the constraints it depends on (see constraint.h).
#include <cstdint>

#include "platform/constraint.h"
#include "platform/services/component_list.h"
#include "platform/world.h"

namespace cr {

class ConstraintSolver final : public System {
 public:
  /// Before the camera director (order 200).
  int order() const override { return 100; }
  void OnLate(World& world, float dt) override;

  void Add(ParentConstraint& constraint) { constraints_.Add(constraint); }
  void Remove(ParentConstraint& constraint) { constraints_.Remove(constraint); }

 private:
  /// Solves `constraint` once this frame, after what it depends on. A constraint already begun
  /// this frame is skipped, which also ends a cycle (its members see last frame's placement).
  void Solve(ParentConstraint& constraint, std::int64_t frame);
  /// Solves the running constraints on `object` and its ancestors, root first.
  void SolveAncestry(const GameObject* object, std::int64_t frame);

  ComponentList<ParentConstraint> constraints_;
};

}  // namespace cr
