/*
 * Plays a timed stream of pooled copies. Prepare fills the pool once, and Play takes back
 * leftovers, resets the clock and the count, and emits the first copy. Update then emits what has
 * come due and returns the copies whose time is up. Slot i of both arrays belongs to copy i of the
 * current play.
 */
#include "hub/money_instantiate_system.h"

#include <string_view>

#include "hub/template_copy.h"
#include "platform/animation.h"
#include "platform/world.h"

namespace cr {

namespace {

// A copy reused from the pool starts its clip from the beginning, as a fresh copy's first run does.
void Restart(Animator& animator) {
  if (animator.states.empty()) return;
  // Without a named default state the first one is played; the check above makes sure there is
  // one.
  animator.Play(animator.defaultState.empty() ? std::string_view(animator.states.front().name) : animator.defaultState);
}

}  // namespace

void MoneyInstantiateSystem::Prepare() {
  if (prepared_) return;
  // Set before the search, so a spawner that lacks a child is not searched again on every play.
  prepared_ = true;
  pathMoney = gameObject().FindChild("PathMoney");
  moneySpawnPoint = gameObject().FindChild("PathInstantiatePoint");
  if (!pathMoney || !moneySpawnPoint) return;
  if (const Prefab* prefab = PlacedTemplate(*pathMoney)) copies_.Fill(world(), *prefab, &gameObject(), kCopies);
}

void MoneyInstantiateSystem::Start() {
  // A stream already begun through Play must not restart when Start runs after it.
  if (!played_) Play();
}

void MoneyInstantiateSystem::Play() {
  Prepare();
  played_ = true;
  for (ObjectRef& copy : shown_) {
    if (GameObject* object = copy.get()) copies_.GiveBack(*object);
    copy = ObjectRef();
  }
  playedAt_ = world().time();
  emitted_ = 0;
  EmitDue(playedAt_);
}

void MoneyInstantiateSystem::Update() {
  const double now = world().time();
  EmitDue(now);
  for (int i = 0; i < kCopies; ++i) {
    GameObject* copy = shown_[i].get();
    if (copy == nullptr || now - shownAt_[i] < static_cast<double>(kCopyLifetime)) continue;
    copies_.GiveBack(*copy);
    shown_[i] = ObjectRef();
  }
}

void MoneyInstantiateSystem::EmitDue(double now) {
  // Copy n is due n * 0.05 s after the play began, and the small tolerance absorbs rounding. A
  // slow frame catches up in one call: at 0.12 s, copies 0, 1 and 2 have all come due.
  while (emitted_ < kCopies && now - playedAt_ >= static_cast<double>(kInterval) * emitted_ - 1e-6) {
    // The count advances even when no copy can be shown, which keeps the loop finite.
    const int i = emitted_++;
    if (!moneySpawnPoint) continue;
    const GameObject& point = *moneySpawnPoint;
    GameObject* copy = copies_.Take(point.position(), point.rotation());
    if (copy == nullptr) continue;
    if (auto* animator = copy->GetComponent<Animator>()) Restart(*animator);
    shown_[i] = ObjectRef(copy);
    shownAt_[i] = now;
  }
}

}  // namespace cr
