// Particle effects: bursts on Play and on awake, the simulation, and effects that remove
// themselves once done.
#include <gtest/gtest.h>

#include "platform/effects.h"
#include "services_fixture.h"

namespace cr::test {
namespace {

// Starts effects by hand, on awake or from a prefab, steps time, and reads the live particles and
// whether the objects still exist. Play() emits its burst within the call, while the start on
// awake and PlayInNextAnimate() take effect in a frame. Settings must therefore be in place before
// the first frame or before Play().
class ParticleEffectTest : public ServicesTest {};

TEST_F(ParticleEffectTest, PlayEmitsABurstThatFliesAndFalls) {
  GameObject& object = Make("sparks", {0, 2, 0});
  auto& effect = object.AddComponent<ParticleEffect>();
  // Without this the first frame would already emit a burst, and the checks for an idle effect
  // would fail.
  effect.playOnAwake = false;
  effect.count = 12;
  effect.speed = 4.0f;
  effect.spread = 0.0f;  // straight up
  effect.gravity = {0, -8, 0};
  RunFrames(1);
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_TRUE(effect.particles().empty());

  effect.Play();
  EXPECT_TRUE(effect.isPlaying());
  ASSERT_EQ(effect.particles().size(), 12u);
  // Speed reaches 4 - 8 * 0.5 = 0. The exact height gained is 4 * 0.5 - 0.5 * 8 * 0.25 = 1, and
  // the 0.07 allows for the error of stepping frame by frame.
  RunSeconds(0.5f);
  for (const Particle& p : effect.particles()) {
    EXPECT_TRUE(Near(p.velocity, {0, 0, 0}, 1e-4f)) << "4 up, less 8 per second for half a second";
    EXPECT_NEAR(p.position.y, 2.0f + 1.0f, 0.07f) << "about the top of the arc";
  }
}

TEST_F(ParticleEffectTest, DirectionsStayInsideTheSpreadAroundTheObjectsUp) {
  GameObject& object = Make("smoke");
  object.SetEulerAngles({90, 0, 0});  // up now points along +z
  auto& effect = object.AddComponent<ParticleEffect>();
  effect.count = 200;
  effect.speed = 1.0f;
  effect.spread = 30.0f;
  // With no gravity the velocities stay as they were emitted, so direction and speed can still be
  // checked after a frame.
  effect.gravity = Vec3{0.0f};
  RunFrames(1);
  ASSERT_EQ(effect.particles().size(), 200u) << "played on awake";
  for (const Particle& p : effect.particles()) {
    EXPECT_NEAR(glm::length(p.velocity), 1.0f, 1e-4f);
    // For a unit vector the z part is the cosine of its angle to the object's up, so staying
    // within 30 degrees means at least 0.866.
    EXPECT_GE(p.velocity.z, std::cos(glm::radians(30.0f)) - 1e-4f);
  }
}

// At the fixture's frame length 64 frames make one second. The effect must still play after 63 and
// take its object away in the 64th.
TEST_F(ParticleEffectTest, SelfRemovingEffectIsDestroyedAfterItsLifetime) {
  LambdaPrefab smoke("SmokeVFX", [](GameObject& root) {
    auto& effect = root.AddComponent<ParticleEffect>();
    effect.lifetime = 1.0f;
    effect.destroyWhenDone = true;
  });
  // An ObjectRef turns false once its object is destroyed, so it can be tested afterwards where a
  // plain pointer would dangle.
  ObjectRef copy = &world.Instantiate(smoke, {0, 1, 5}, kIdentityRotation);
  RunFrames(63);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->GetComponent<ParticleEffect>()->isPlaying());
  RunFrames(1);
  EXPECT_FALSE(copy) << "gone at the end of the frame its lifetime ran out";
}

TEST_F(ParticleEffectTest, SelfRemovingEffectWaitsForEffectsUnderIt) {
  LambdaPrefab confetti("ConfettiVFX", [](GameObject& root) {
    auto& burst = root.AddComponent<ParticleEffect>();
    burst.lifetime = 0.5f;
    burst.destroyWhenDone = true;
    // The trail does not remove itself and outlives the burst by half a second. At 0.75 s the root
    // has finished but must stay, or the trail would vanish with it; at 1 s both are done and the
    // root goes.
    root.world().CreateObject("Trail", &root).AddComponent<ParticleEffect>().lifetime = 1.0f;
  });
  ObjectRef copy = &world.Instantiate(confetti, {0, 0, 0}, kIdentityRotation);
  RunSeconds(0.75f);
  EXPECT_TRUE(copy) << "the trail under it is still playing";
  RunSeconds(0.25f);
  EXPECT_FALSE(copy);
}

// Runs on default settings: the burst is over within a second, and a new Play() emits the default
// 20 particles.
TEST_F(ParticleEffectTest, EffectThatDoesNotRemoveItselfStaysAndCanPlayAgain) {
  auto& effect = Make("press smoke").AddComponent<ParticleEffect>();
  RunSeconds(1.0f);
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_TRUE(effect.particles().empty());
  effect.Play();
  RunFrames(1);
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_EQ(effect.particles().size(), 20u);
}

TEST_F(ParticleEffectTest, StoppedEffectStaysIdleThroughHidingAndShowingUntilPlayed) {
  GameObject& object = Make("spare sparks");
  auto& effect = object.AddComponent<ParticleEffect>();
  // Called before the first frame, so it cancels a start that is still waiting. Hiding and showing
  // the object must not bring that start back.
  effect.Stop();
  object.SetActive(false);
  RunFrames(2);
  object.SetActive(true);
  RunFrames(2);
  EXPECT_FALSE(effect.isPlaying()) << "the start on set-up was dropped";
  EXPECT_TRUE(effect.particles().empty());
  // Only asks for a start; the burst is emitted while the next frame runs.
  effect.PlayInNextAnimate();
  RunFrames(1);
  EXPECT_EQ(effect.particles().size(), 20u);
  RunSeconds(1.5f);
  EXPECT_FALSE(effect.isPlaying());
  effect.Play();
  EXPECT_TRUE(effect.isPlaying()) << "an effect gone idle plays again";
  RunFrames(1);
  // An age above 0 shows that the effect, skipped while idle, is being stepped again after Play().
  EXPECT_GT(effect.age(), 0.0f) << "and is simulated again";
}

}  // namespace
}  // namespace cr::test
