// The services' component kinds and systems.
#include "platform/services.h"

#include <memory>

#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/constraint.h"
#include "platform/effects.h"
#include "platform/registry.h"
#include "platform/render.h"
#include "platform/services/animator_system.h"
#include "platform/services/constraint_codecs.h"
#include "platform/services/constraint_solver.h"
#include "platform/services/effect_system.h"
#include "platform/services/spin_system.h"
#include "platform/spin.h"

namespace cr {

namespace {

// The quoted names stand apart from the C++ identifiers: renaming a member leaves its string as it
// was, and a new Mesh value has no name here until a pair is added by hand.
void RegisterRender(Registry& r) {
  r.Add<MeshRenderer>("MeshRenderer")
      .Enum("mesh", &MeshRenderer::mesh,
            {{"Cube", Mesh::Cube},
             {"Sphere", Mesh::Sphere},
             {"Cylinder", Mesh::Cylinder},
             {"Capsule", Mesh::Capsule},
             {"Plane", Mesh::Plane},
             {"Quad", Mesh::Quad}})
      .Field("materials", &MeshRenderer::materials)
      .Field("castShadows", &MeshRenderer::castShadows);
  r.Add<DirectionalLight>("DirectionalLight")
      .Field("color", &DirectionalLight::color)
      .Field("intensity", &DirectionalLight::intensity)
      .Field("ambientColor", &DirectionalLight::ambientColor);
}

void RegisterCameras(Registry& r) {
  r.Add<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor);
}

void RegisterMotion(Registry& r) {
  r.Add<Animator>("Animator")
      .Field("states", &Animator::states)
      .Field("defaultState", &Animator::defaultState)
      .Field("transitions", &Animator::transitions)
      .Field("bools", &Animator::bools)
      .Field("speed", &Animator::speed);
  // Code that assigns these members directly bypasses the ranges given here, so Play still raises
  // a negative count to 0. Spread has no range in this list; Play clamps it to 0..180 degrees, so
  // 270 behaves as 180, the full sphere.
  r.Add<ParticleEffect>("ParticleEffect")
      .Field("count", &ParticleEffect::count)
      .Within({0, 10000})
      .Field("speed", &ParticleEffect::speed)
      .Field("lifetime", &ParticleEffect::lifetime)
      .Within({0, 3600})
      .Field("color", &ParticleEffect::color)
      .Field("size", &ParticleEffect::size)
      .Within({0, 1e5})
      .Field("gravity", &ParticleEffect::gravity)
      .Field("spread", &ParticleEffect::spread)
      .Field("playOnAwake", &ParticleEffect::playOnAwake)
      .Field("destroyWhenDone", &ParticleEffect::destroyWhenDone);
  // Neither field needs a range: a negative speed turns the other way, and Spin::Turn normalises
  // the axis and makes no turn when its length is below 1e-6.
  r.Add<Spin>("Spin").Field("speed", &Spin::speed).Field("axis", &Spin::axis);
}

}  // namespace

// Constraint sources and camera priorities are private (they keep other state in step), so
// their kinds are declared here, where the classes let those fields be named.
void RegisterServiceComponents(Registry& registry) {
  // The last three fields are private, so this chain cannot simply move into a helper such as
  // RegisterCameras, which has no access to them.
  registry.Add<ParentConstraint>("ParentConstraint")
      .Field("constraintActive", &ParentConstraint::constraintActive)
      .Field("weight", &ParentConstraint::weight)
      .Field("locked", &ParentConstraint::locked)
      .Field("translationAxis", &ParentConstraint::translationAxis)
      .Field("rotationAxis", &ParentConstraint::rotationAxis)
      .Field("translationAtRest", &ParentConstraint::translationAtRest)
      .Field("rotationAtRest", &ParentConstraint::rotationAtRest)
      .Field("sources", &ParentConstraint::sources_)
      .Field("translationOffsets", &ParentConstraint::translationOffsets_)
      .Field("rotationOffsets", &ParentConstraint::rotationOffsets_);
  RegisterCameras(registry);
  // The member pointer reaches priority_ without SetPriority, so a write through it does not
  // itself take a new recency from the director.
  registry.Add<VirtualCamera>("VirtualCamera")
      .Field("priority", &VirtualCamera::priority_)
      .Field("follow", &VirtualCamera::follow)
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("followMin", &VirtualCamera::followMin)
      .Field("followMax", &VirtualCamera::followMax)
      .Field("followDeadZone", &VirtualCamera::followDeadZone)
      .Field("orbit", &VirtualCamera::orbit)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("blendTime", &VirtualCamera::blendTime)
      .Within({0, 3600});
  RegisterRender(registry);
  RegisterMotion(registry);
}

// Call this before components awake: Spin, ParticleEffect and VirtualCamera look up their system
// once, in Awake, and stay unregistered if it is missing.
void InstallServices(World& world) {
  // The solver stands for the whole set, so a second call adds nothing.
  if (world.GetSystem<ConstraintSolver>() != nullptr) return;
  // The world takes ownership, while components hold raw pointers and call Remove in OnDestroy, so
  // the systems must outlive them.
  world.AddSystem(std::make_unique<ConstraintSolver>());
  world.AddSystem(std::make_unique<CameraDirector>());
  world.AddSystem(std::make_unique<AnimatorSystem>());
  world.AddSystem(std::make_unique<SpinSystem>());
  world.AddSystem(std::make_unique<EffectSystem>());
}

}  // namespace cr
