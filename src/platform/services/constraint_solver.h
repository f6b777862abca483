#pragma once
// ConstraintSolver: places every parent-constrained object in the late phase, before the camera
// director, solving each constraint after the constraints it depends on (see constraint.h).
#include <cstdint>
#include <vector>

#include "platform/constraint.h"
#include "platform/services/component_list.h"
#include "platform/world.h"

namespace cr {

class ConstraintSolver final : public System {
 public:
  /// Before the camera director (order 200).
  int order() const override { return 100; }
  void OnLate(World& world, float dt) override;

  void Add(ParentConstraint& constraint) {
    constraints_.Add(constraint);
    planned_ = false;
  }
  void Remove(ParentConstraint& constraint) {
    constraints_.Remove(constraint);
    planned_ = false;
  }
  /// A constraint's sources changed, and with them what it depends on.
  void SourcesChanged() { planned_ = false; }

 private:
  /// Whether the order worked out last still holds: nothing in the hierarchy changed, no
  /// constraint came, went or changed its sources, and each one runs (and is queued for
  /// destruction) as it did then.
  bool PlanHolds(const World& world) const;
  /// Works out the order in which the running constraints are applied.
  void Plan(const World& world);
  /// Puts `constraint` in the plan once, after what it depends on. A constraint already begun is
  /// skipped, which also ends a cycle (its members see last frame's placement).
  void Solve(ParentConstraint& constraint);
  /// Solves the running constraints on `object` and its ancestors, root first.
  void SolveAncestry(const GameObject* object);

  ComponentList<ParentConstraint> constraints_;
  // The order of application depends only on the hierarchy, the sources and which constraints
  // run, none of which change from frame to frame in a steady chain, so it is kept between frames.
  std::vector<ParentConstraint*> plan_;
  bool planned_ = false;
  std::uint64_t plannedHierarchy_ = 0;
  std::uint64_t planEpoch_ = 0;
};

}  // namespace cr
