#include "platform/services/constraint_solver.h"

namespace cr {

void ConstraintSolver::OnLate(World& world, float /*dt*/) {
  const std::int64_t frame = world.frameCount();
  for (std::size_t i = 0; i < constraints_.size(); ++i) Solve(constraints_[i], frame);
}

void ConstraintSolver::Solve(ParentConstraint& constraint, std::int64_t frame) {
  if (constraint.solvedFrame_ == frame) return;
  constraint.solvedFrame_ = frame;
  if (!constraint.running()) return;
  // Its own parent's placement turns the result into local values; the sources' placements
  // are the result. Both must be final for this frame first.
  SolveAncestry(constraint.gameObject().parent(), frame);
  for (const ConstraintSource& source : constraint.sources_) SolveAncestry(source.sourceTransform.get(), frame);
  constraint.Apply();
}

void ConstraintSolver::SolveAncestry(const GameObject* object, std::int64_t frame) {
  if (object == nullptr) return;
  SolveAncestry(object->parent(), frame);
  if (auto* constraint = object->GetComponent<ParentConstraint>()) Solve(*constraint, frame);
}

}  // namespace cr
