#pragma once
// ParentConstraint: makes its object follow weighted source objects as if it were their child.
//
// Each source carries a translation offset in the source's own frame ((0, 0, 3) puts the object
// 3 units along the source's forward axis; the source's scale does not stretch it) and a
// rotation offset (Euler degrees, applied after the source's rotation). With several sources
// the object takes the weighted average of their placements. The constraint runs in the late
// phase, after every per-frame call, routine and tween of the frame, so whatever else moved the
// object on the axes it drives is overwritten; axes it leaves free keep what others set.
//
// Constraints are solved dependencies first: a constraint whose source (or an ancestor of the
// source, or of its own object) is itself constrained waits for that one, so a chain of objects
// each following the one before it settles in a single frame whatever the scene order.
#include <cstdint>
#include <vector>

#include "platform/scene.h"

namespace cr {

class ConstraintSolver;
class Registry;

/// Which of the three axes a constraint drives; in files a string of the letters, "XYZ" or "XZ".
struct ConstraintAxes {
  bool x = true;
  bool y = true;
  bool z = true;
  bool all() const { return x && y && z; }
  bool none() const { return !x && !y && !z; }
  friend bool operator==(const ConstraintAxes&, const ConstraintAxes&) = default;
};

/// One source of a constraint: the object followed and its share of the result.
struct ConstraintSource {
  /// The object followed; a source that is unset or destroyed is skipped.
  ObjectRef sourceTransform;
  /// Share of the result relative to the other sources; 0 or less is skipped. Default 1.
  float weight = 1.0f;
};

class ParentConstraint : public Component {
 public:
  /// Whether the constraint drives its object. Turning it off leaves the object where it is;
  /// turning it back on takes up the current sources in the next late phase, without blending.
  /// Default true.
  bool constraintActive = true;
  /// Blend in [0, 1] from the rest placement (0) to the sources' placement (1). Default 1.
  float weight = 1.0f;
  /// While true the constraint moves its object; while false it leaves the object alone and
  /// instead keeps each source's offsets (and the rest placement) equal to the object's current
  /// placement relative to it, so releasing the lock keeps the object where it was. Default true.
  bool locked = true;
  /// Position axes driven, in the object's parent space (world space for a root). Default XYZ.
  ConstraintAxes translationAxis;
  /// Rotation axes driven, as Euler angles in the parent space. Default XYZ.
  ConstraintAxes rotationAxis;
  /// Local position used where weight is below 1. Default (0, 0, 0).
  Vec3 translationAtRest{0.0f};
  /// Local Euler angles (degrees) used where weight is below 1. Default (0, 0, 0).
  Vec3 rotationAtRest{0.0f};

  /// Appends a source with zero offsets; returns its index.
  int AddSource(const ConstraintSource& source);
  /// Removes the source at `index` with its offsets; later sources move down by one.
  void RemoveSource(int index);
  int sourceCount() const { return static_cast<int>(sources_.size()); }
  ConstraintSource GetSource(int index) const;
  /// Replaces the source at `index`, keeping its offsets.
  void SetSource(int index, const ConstraintSource& source);
  /// Offset of the object from source `index`, in the source's frame, world units.
  Vec3 GetTranslationOffset(int index) const;
  void SetTranslationOffset(int index, Vec3 offset);
  /// Rotation of the object relative to source `index`, Euler degrees.
  Vec3 GetRotationOffset(int index) const;
  void SetRotationOffset(int index, Vec3 degrees);

  void Awake() override;
  void OnValidate() override;
  void OnDestroy() override;

 private:
  friend class ConstraintSolver;
  friend void RegisterServiceComponents(Registry& registry);

  /// Whether the solver runs this constraint this frame.
  bool running() const { return constraintActive && isActiveAndEnabled(); }
  /// Places the object from its sources, or (unlocked) refreshes the offsets from the object.
  void Apply();
  void Place();
  void CaptureOffsets();
  void MatchOffsetsToSources();
  Quat OffsetTurnOf(std::size_t index);
  void SourcesChanged();
  bool HasSource(int index) const { return index >= 0 && index < sourceCount(); }

  std::vector<ConstraintSource> sources_;
  std::vector<Vec3> translationOffsets_;
  std::vector<Vec3> rotationOffsets_;
  /// Each rotation offset as a rotation, made again only when the offset's angles change: the
  /// offsets stay put while a chain follows its sources every frame.
  struct CachedTurn {
    Vec3 degrees{0.0f};
    Quat turn = kIdentityRotation;
  };
  std::vector<CachedTurn> offsetTurns_;
  ConstraintSolver* solver_ = nullptr;
  // The solver's notes from the last time it worked out the order.
  std::uint64_t plannedEpoch_ = 0;
  bool plannedRunning_ = false;
  bool plannedQueued_ = false;
};

}  // namespace cr
