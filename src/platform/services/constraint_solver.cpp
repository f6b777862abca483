/*
 * Applies the running constraints in dependency order and keeps that order until something it
 * rests on changes. Planning is a depth-first walk: each constraint first pulls in those on its
 * parent chain and on its sources' chains, then appends itself.
 */
#include "platform/services/constraint_solver.h"

namespace cr {

void ConstraintSolver::OnLate(World& world, float /*dt*/) {
  if (!PlanHolds(world)) Plan(world);
  for (ParentConstraint* constraint : plan_) constraint->Apply();
}

bool ConstraintSolver::PlanHolds(const World& world) const {
  if (!planned_ || plannedHierarchy_ != world.hierarchyStamp()) return false;
  for (std::size_t i = 0; i < constraints_.size(); ++i) {
    const ParentConstraint& constraint = constraints_[i];
    // Starting or stopping a constraint does not clear planned_, so the recorded states are
    // compared each frame.
    if (constraint.plannedRunning_ != constraint.running() || constraint.plannedQueued_ != constraint.destroyQueued())
      return false;
  }
  return true;
}

void ConstraintSolver::Plan(const World& world) {
  plan_.clear();
  plan_.reserve(constraints_.size());
  // A new epoch makes the marks of the previous plan stale without visiting them.
  ++planEpoch_;
  for (std::size_t i = 0; i < constraints_.size(); ++i) {
    ParentConstraint& constraint = constraints_[i];
    constraint.plannedRunning_ = constraint.running();
    constraint.plannedQueued_ = constraint.destroyQueued();
  }
  for (std::size_t i = 0; i < constraints_.size(); ++i) Solve(constraints_[i]);
  plannedHierarchy_ = world.hierarchyStamp();
  planned_ = true;
}

void ConstraintSolver::Solve(ParentConstraint& constraint) {
  if (constraint.plannedEpoch_ == planEpoch_) return;
  // Must be set before the recursion below, or a cycle would never end.
  constraint.plannedEpoch_ = planEpoch_;
  if (!constraint.running()) return;
  // Its own parent's placement turns the result into local values; the sources' placements
  // are the result. Both must be final for this frame first.
  SolveAncestry(constraint.gameObject().parent());
  for (const ConstraintSource& source : constraint.sources_) SolveAncestry(source.sourceTransform.get());
  plan_.push_back(&constraint);
}

void ConstraintSolver::SolveAncestry(const GameObject* object) {
  if (object == nullptr) return;
  // Ancestors go first: if a sword follows a hand on a constrained arm, the arm is applied before
  // the sword.
  SolveAncestry(object->parent());
  if (auto* constraint = object->GetComponent<ParentConstraint>()) Solve(*constraint);
}

}  // namespace cr
