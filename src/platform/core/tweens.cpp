/*
 * Runs tweens and sequences from a pool of records. Starting one takes a record from free_, lists
 * it in active_ and gives it a handle; Advance then moves the top-level records on through Goto,
 * which applies values, runs a sequence's children and ends in Complete or Retire. Finished
 * records stay in place until Compact returns them to the pool, so callbacks may start or kill
 * tweens while Advance walks the list. A sequence has to be built before its first advance.
 */
#include <algorithm>
#include <cassert>

#include "platform/core/tween_record.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace cr {

namespace {
// Elapsed time is a sum of frame lengths; a tween that is this close to its end has reached it,
// so 30 frames of 1/60 s finish a 0.5 s tween on the 30th frame whatever the rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Tweens::Tweens(World& world) : world_(world) { Grow(kInitialPool); }

Tweens::~Tweens() = default;

void Tweens::Grow(std::size_t records) {
  capacity_ += records;
  // Room for every record in each list, so starting and releasing tweens allocates nothing here
  // until the pool itself must grow.
  free_.reserve(capacity_);
  active_.reserve(capacity_);
  handles_.Reserve(capacity_);
  // Records live in separate blocks that are never moved, so the pointers in free_, active_ and
  // the sequence links stay valid when the pool grows.
  TweenRecord* block = recordBlocks_.emplace_back(std::make_unique<TweenRecord[]>(records)).get();
  TweenCallbacks* calls = callbackBlocks_.emplace_back(std::make_unique<TweenCallbacks[]>(records)).get();
  // Pushed last to first, so tweens started one after another take records in address order.
  for (std::size_t i = records; i-- > 0;) {
    block[i].callbacks = &calls[i];
    free_.push_back(&block[i]);
  }
}

void Tweens::Reserve(std::size_t records) {
  // The argument is a total, not an addition: with a capacity of 64, asking for 100 adds 36.
  if (records > capacity_) Grow(records - capacity_);
}

TweenRecord* Tweens::Get(TweenHandle handle) const { return handles_.Get(handle.id); }

bool Tweens::IsActive(TweenHandle handle) const { return Get(handle) != nullptr; }

// --- Starting ------------------------------------------------------------------------------------

TweenRecord& Tweens::Start(TweenKind kind, GameObject* target, float duration) {
  // Doubles the pool, which relies on the constructor having made it larger than zero.
  if (free_.empty()) Grow(capacity_);
  TweenRecord& record = *free_.back();
  free_.pop_back();
  record.kind = kind;
  record.state = TweenState::Running;
  record.target = target ? target->id() : Id{};
  // Negative and NaN durations fail the comparison and become 0, which makes the tween end on its
  // first advance.
  record.duration = duration > 0.0f ? duration : 0.0f;
  record.id = handles_.Insert(&record);
  active_.push_back(&record);
  ++activeCount_;
  return record;
}

Tween Tweens::StartVector(TweenKind kind, GameObject& target, Vec3 end, float duration) {
  TweenRecord& record = Start(kind, &target, duration);
  record.end = end;
  return Tween(*this, {record.id});
}

Tween Tweens::StartAxis(TweenKind kind, GameObject& target, int axis, float end, float duration) {
  TweenRecord& record = Start(kind, &target, duration);
  record.axis = static_cast<std::uint8_t>(axis);
  // The other two parts of end stay 0 and do no harm, as ApplyValue writes just this axis.
  record.end[axis] = end;
  return Tween(*this, {record.id});
}

Tween Tweens::Move(GameObject& target, Vec3 end, float duration) {
  return StartVector(TweenKind::Move, target, end, duration);
}
Tween Tweens::MoveX(GameObject& target, float end, float duration) {
  return StartAxis(TweenKind::MoveAxis, target, 0, end, duration);
}
Tween Tweens::MoveY(GameObject& target, float end, float duration) {
  return StartAxis(TweenKind::MoveAxis, target, 1, end, duration);
}
Tween Tweens::MoveZ(GameObject& target, float end, float duration) {
  return StartAxis(TweenKind::MoveAxis, target, 2, end, duration);
}
Tween Tweens::LocalMove(GameObject& target, Vec3 end, float duration) {
  return StartVector(TweenKind::LocalMove, target, end, duration);
}

Tween Tweens::LocalRotate(GameObject& target, Vec3 endDegrees, float duration, RotateMode mode) {
  Tween tween = StartVector(TweenKind::LocalRotate, target, endDegrees, duration);
  // Setting this after the start is early enough, because ReadStart looks at it only on the first
  // advance.
  Get(tween)->shortestWay = mode == RotateMode::Shortest;
  return tween;
}

Tween Tweens::Scale(GameObject& target, Vec3 end, float duration) {
  return StartVector(TweenKind::Scale, target, end, duration);
}
Tween Tweens::Scale(GameObject& target, float end, float duration) { return Scale(target, Vec3(end), duration); }
Tween Tweens::ScaleX(GameObject& target, float end, float duration) {
  return StartAxis(TweenKind::ScaleAxis, target, 0, end, duration);
}
Tween Tweens::ScaleY(GameObject& target, float end, float duration) {
  return StartAxis(TweenKind::ScaleAxis, target, 1, end, duration);
}
Tween Tweens::ScaleZ(GameObject& target, float end, float duration) {
  return StartAxis(TweenKind::ScaleAxis, target, 2, end, duration);
}

Tween Tweens::Jump(GameObject& target, Vec3 end, float power, int jumps, float duration) {
  Tween tween = StartVector(TweenKind::Jump, target, end, duration);
  TweenRecord& record = *Get(tween);
  record.jumpPower = power;
  record.jumps = std::max(jumps, 1);
  return tween;
}

Tween Tweens::LocalJump(GameObject& target, Vec3 end, float power, int jumps, float duration) {
  Tween tween = Jump(target, end, power, jumps, duration);
  // Jump has stored nothing that depends on the space, as the start position is read later, so
  // changing the kind is all it takes.
  Get(tween)->kind = TweenKind::LocalJump;
  return tween;
}

Tween Tweens::Number(Callback<float()> getter, Callback<void(float)> setter, float end, float duration) {
  TweenRecord& record = Start(TweenKind::Number, nullptr, duration);
  record.end.x = end;
  record.callbacks->getter = std::move(getter);
  record.callbacks->setter = std::move(setter);
  return Tween(*this, {record.id});
}

TweenSequence Tweens::Sequence() {
  TweenRecord& record = Start(TweenKind::Sequence, nullptr, 0.0f);
  return TweenSequence(*this, {record.id});
}

// --- Advancing -----------------------------------------------------------------------------------

void Tweens::Advance(float dt) {
  // Only the records present now: tweens started from callbacks below wait for the next frame.
  const std::size_t count = active_.size();
  // Callbacks can append to active_ and move its storage, hence the index. Nothing is removed
  // before Compact, so the positions up to count hold.
  for (std::size_t i = 0; i < count; ++i) {
    TweenRecord& record = *active_[i];
    // Children are skipped here because their sequence drives them with its own time; advancing
    // them twice would run them too fast.
    if (record.state == TweenState::Running && record.parent == nullptr) Goto(record, record.elapsed + dt);
  }
  Compact();
}

inline bool Tweens::TargetsAlive(const TweenRecord& record, GameObject*& target) const {
  if (record.target && (target = world_.Resolve(record.target)) == nullptr) return false;
  if (record.owner && world_.ResolveComponent(record.owner) == nullptr) return false;
  return true;
}

void Tweens::Goto(TweenRecord& record, double time) {
  GameObject* target = nullptr;
  // Checked before anything reads or writes the target, since ReadStart and ApplyValue use the
  // object without a null test.
  if (!TargetsAlive(record, target)) {
    Retire(record);
    return;
  }
  // The start is read on the first advance rather than at creation, so a sequence's child begins
  // from wherever the earlier children left the object.
  if (!record.started) {
    record.ReadStart(world_);
    if (record.state != TweenState::Running) return;  // its getter killed it
  }
  const bool ending = time + kTimeEpsilon >= record.duration;
  // Overshoot is cut off: a 0.5 s tween sent to 0.512 stops at 0.5. A zero duration always counts
  // as ending, so ApplyValue never divides by it.
  record.elapsed = ending ? record.duration : time;
  // While this is set, a Kill that asks for completion from a setter, a child or onUpdate only
  // leaves a request, instead of entering Goto again for the same record.
  record.busy = true;
  if (record.kind == TweenKind::Sequence) {
    RunChildren(record, record.elapsed);
  } else {
    record.ApplyValue(target, ending);
  }
  // The setter or a child's callback may have killed this record, and a killed tween gets no
  // further callbacks.
  if (record.state == TweenState::Running && record.hasUpdate) record.callbacks->onUpdate();
  record.busy = false;
  if (record.state != TweenState::Running) return;
  if (ending) {
    Complete(record);
  } else if (record.completeRequested) {
    // Runs once more at the full duration, which writes the end value, calls onUpdate again and
    // then completes.
    Goto(record, record.duration);
  }
}

void Tweens::RunChildren(TweenRecord& sequence, double time) {
  for (TweenRecord* child = sequence.firstChild; child != nullptr && sequence.state == TweenState::Running;
       child = child->nextSibling) {
    if (time + kTimeEpsilon < child->at) break;  // children are sorted by start time
    // The child gets the time since its own start, so nothing is lost between children: if a frame
    // takes the sequence to 0.6, a child ending at 0.5 finishes and one starting at 0.5 is already
    // at 0.1.
    if (child->state == TweenState::Running) Goto(*child, time - child->at);
  }
}

// Completion happens here and nowhere else.
void Tweens::Complete(TweenRecord& record) {
  record.state = TweenState::Finished;
  // The handle goes before onComplete runs, so the callback sees its own tween as inactive and a
  // Kill from there does nothing.
  handles_.Erase(record.id);
  --activeCount_;
  compactDue_ = true;
  if (record.hasComplete) record.callbacks->onComplete();
}

// A record whose target or owner is gone takes its whole sequence with it.
void Tweens::Retire(TweenRecord& record) {
  TweenRecord* root = &record;
  while (root->parent != nullptr) root = root->parent;
  RetireTree(*root);
}

void Tweens::RetireTree(TweenRecord& record) {
  // Records that have already finished are left alone, which keeps activeCount_ right and their
  // handles from being erased twice. No onComplete runs on this path.
  if (record.state == TweenState::Running) {
    record.state = TweenState::Finished;
    handles_.Erase(record.id);
    --activeCount_;
    compactDue_ = true;
  }
  for (TweenRecord* child = record.firstChild; child != nullptr; child = child->nextSibling) RetireTree(*child);
}

void Tweens::Kill(TweenHandle handle, bool complete) {
  TweenRecord* record = Get(handle);
  // A nested tween cannot be killed by itself; its sequence has to be killed instead.
  if (record == nullptr || record->parent != nullptr) return;
  if (!complete) {
    RetireTree(*record);
  } else if (record->busy) {
    record->completeRequested = true;  // its own callback asked: finish once that returns
  } else {
    Goto(*record, record->duration);
  }
}

// Records go back to the pool only here, between frames' callbacks, so a record never changes
// identity while a callback of it may still be running.
void Tweens::Compact() {
  if (!compactDue_) return;
  compactDue_ = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    TweenRecord* record = active_[i];
    // Children are released through their sequence. If that came earlier in the list, the child is
    // already Free with its parent link cleared; without the second test it would stay in active_
    // while also waiting in the pool.
    if (record->parent != nullptr || record->state == TweenState::Free) continue;  // adopted or released
    if (record->state == TweenState::Finished) {
      Release(*record);
      continue;
    }
    active_[kept++] = record;
  }
  active_.resize(kept);
}

void Tweens::Release(TweenRecord& record) {
  TweenRecord* child = record.firstChild;
  while (child != nullptr) {
    // Clear wipes the sibling link, so it has to be read first.
    TweenRecord* next = child->nextSibling;
    Release(*child);
    child = next;
  }
  record.Clear();
  free_.push_back(&record);
}

// --- Builder operations --------------------------------------------------------------------------

void Tweens::SetEase(TweenHandle handle, Ease ease) {
  if (TweenRecord* record = Get(handle)) record->ease = ease;
}

void Tweens::SetOnUpdate(TweenHandle handle, Callback<void()> callback) {
  if (TweenRecord* record = Get(handle)) {
    record->callbacks->onUpdate = std::move(callback);
    // The flag mirrors whether the callback is set; an empty callback turns it off again.
    record->hasUpdate = static_cast<bool>(record->callbacks->onUpdate);
  }
}

void Tweens::SetOnComplete(TweenHandle handle, Callback<void()> callback) {
  if (TweenRecord* record = Get(handle)) {
    record->callbacks->onComplete = std::move(callback);
    record->hasComplete = static_cast<bool>(record->callbacks->onComplete);
  }
}

void Tweens::SetOwner(TweenHandle handle, const Component& owner) {
  if (TweenRecord* record = Get(handle)) record->owner = owner.id();
}

TweenRecord* Tweens::Buildable(TweenHandle sequence) {
  TweenRecord* record = Get(sequence);
  // RunChildren walks the list once the sequence has started, and a parent sequence takes its
  // child's length when linking it, so later additions would be missed or cut short.
  const bool ok = record != nullptr && record->kind == TweenKind::Sequence && !record->started &&
                  record->parent == nullptr;
  assert(ok && "TweenSequence: build a sequence in the frame it is made, before it is nested or advances");
  return ok ? record : nullptr;
}

namespace {
// Links `child` into `sequence`'s list after every child that starts no later than it does.
void LinkChild(TweenRecord& sequence, TweenRecord& child, float at) {
  child.parent = &sequence;
  child.at = at;
  TweenRecord** link = &sequence.firstChild;
  while (*link != nullptr && (*link)->at <= at) link = &(*link)->nextSibling;
  // Equal times keep the order of the calls: with children at 0 and 0.5, a new one at 0.5 goes
  // last.
  child.nextSibling = *link;
  *link = &child;
  // The sequence always reaches as far as its longest child, so running it to its end also brings
  // every child to its own end.
  sequence.duration = std::max(sequence.duration, at + child.duration);
}
}  // namespace

void Tweens::Place(TweenHandle sequence, TweenHandle child, Placement placement, float at) {
  TweenRecord* parent = Buildable(sequence);
  TweenRecord* record = Get(child);
  // Refusing itself, and anything that already has a parent, keeps the links a tree; a loop would
  // make the recursive walks endless.
  const bool ok = parent != nullptr && record != nullptr && record != parent && !record->started &&
                  record->parent == nullptr;
  assert(ok && "TweenSequence: give a sequence tweens started this frame that are in no other sequence");
  if (!ok) return;
  // Append A (0.5 s) starts at 0, Append B (0.3 s) at 0.5, and Join C (0.4 s) also at 0.5. The
  // duration is then 0.9, where the next Append starts.
  float start = parent->lastInsert;
  if (placement == Placement::Append) start = parent->duration;
  if (placement == Placement::Insert) start = std::max(at, 0.0f);
  if (placement != Placement::Join) parent->lastInsert = start;
  LinkChild(*parent, *record, start);
  compactDue_ = true;  // the child leaves the top-level list
}

void Tweens::Lengthen(TweenHandle sequence, float seconds) {
  if (TweenRecord* parent = Buildable(sequence)) {
    // A Join after an interval starts with the interval, not after it: following 0.5 s of tweens,
    // a 0.2 s interval leaves lastInsert at 0.5 and the duration at 0.7.
    parent->lastInsert = parent->duration;
    parent->duration += std::max(seconds, 0.0f);
  }
}

void Tweens::PlaceCallback(TweenHandle sequence, Callback<void()> callback) {
  TweenRecord* parent = Buildable(sequence);
  if (parent == nullptr) return;
  // The callback becomes a child of zero length whose onComplete fires when the sequence reaches
  // it. lastInsert stays as it was, so a later Join still lines up with the step before the
  // callback.
  TweenRecord& call = Start(TweenKind::Call, nullptr, 0.0f);
  call.callbacks->onComplete = std::move(callback);
  call.hasComplete = static_cast<bool>(call.callbacks->onComplete);
  LinkChild(*parent, call, parent->duration);
  compactDue_ = true;
}

}  // namespace cr
