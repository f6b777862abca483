/*
 * Loads the scenes from build index 1 on, one after another, into a single world and looks each
 * over for what its kind of level needs. CheckLevelMakeUp makes a new LevelReview per scene; Run
 * picks the kind of level from the components present and calls the matching checks, which append
 * to one shared error list. The checks query the world without stepping it, so they judge the
 * level as it stands after loading.
 */
#include "level_make_up.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "frame/named_objects.h"
#include "platform/physics.h"

namespace cr::app {

namespace {

enum class LevelKind { Other, Runner, Hub, Bowling };

/// One level being looked over: its world, file and the problems found.
class LevelReview {
 public:
  // Keeps references to the world, the registry and the error list, so all three must outlive the
  // review.
  LevelReview(World& world, const Registry& registry, std::string file, std::vector<ContentError>& errors)
      : world_(world), registry_(registry), file_(std::move(file)), errors_(errors) {}

  void Run() {
    switch (Kind()) {
      case LevelKind::Runner: return Runner();
      case LevelKind::Hub: return Hub();
      case LevelKind::Bowling: return Bowling();
      case LevelKind::Other: return;
    }
  }

 private:
  // The first match wins, so the order matters: a scene with both PlayerX and JoystickControl is
  // checked as a runner level. A scene that matches nothing gets no checks.
  LevelKind Kind() const {
    if (FindKind("PlayerX")) return LevelKind::Runner;
    if (FindKind("JoystickControl") || FindKind("IdleCharacter")) return LevelKind::Hub;
    if (FindKind("Player")) return LevelKind::Bowling;
    return LevelKind::Other;
  }

  // --- Runner levels ----------------------------------------------------------------------

  void Runner() {
    const GameObject* finish = RunnerFinish();
    if (finish == nullptr)
      Report("", "no 'PlayerFinishLine' and no multiplier row (pins tagged 'X_Finish'): the run has no finish");
    NeededNames(NamedObjects::kRunnerLevel);
    // Asked for only when the finish line object exists, so a level that ends in a multiplier row
    // is not blamed for lacking these names.
    if (world_.Find(ObjectNames::PlayerFinishLine)) NeededNames(NamedObjects::kThrowerFinish);
    if (const GameObject* overlay = world_.Find("TutorialUI"); overlay && overlay->FindChild("TapTap") == nullptr)
      Report(PathOf(*overlay), "no child 'TapTap' (the tap-to-throw hint)");
    ItemsInsideMachines();
    if (finish) RoadReachesFinish(*finish);
  }

  // The named line goes before the tagged row, so in a level with both the road is checked as far
  // as the line.
  const GameObject* RunnerFinish() const {
    if (const GameObject* line = world_.Find("PlayerFinishLine")) return line;
    return world_.FindWithTag("X_Finish");
  }

  // Works in two passes: the first gathers the trigger boxes of machine-tagged objects, the second
  // tests each road item against all of them. An item inside two volumes is reported once for
  // each.
  void ItemsInsideMachines() {
    static constexpr std::array<std::string_view, 6> kMachineTags{"Machine_Press", "Machine_Punch", "ColorChangerByRoad",
                                                                  "Machine_Sell",  "Went",          "X_Finish"};
    std::vector<const BoxCollider*> volumes;
    world_.Visit([&](GameObject& o) {
      if (std::find(kMachineTags.begin(), kMachineTags.end(), o.tag()) != kMachineTags.end())
        if (const auto* box = o.GetComponent<BoxCollider>(); box && box->isTrigger) volumes.push_back(box);
      return true;
    });
    const ComponentKind* stackable = registry_.Find("Stackable");
    if (stackable == nullptr) return;
    world_.Visit([&](GameObject& item) {
      // Only items lying on the road; the runner's own item rides inside the runner.
      if (!item.CompareTag("Platform") || !HasComponent(item, *stackable)) return true;
      const auto* sphere = item.GetComponent<SphereCollider>();
      // The largest axis scale is used, so radius 0.5 at scale (1, 2, 1) counts as 1. An item
      // without a sphere is tested as a point.
      const float radius = sphere ? sphere->radius * MaxScale(item) : 0.0f;
      for (const BoxCollider* box : volumes)
        if (Overlaps(*box, item.position(), radius))
          Report(PathOf(item), "lies inside the trigger volume of '" + PathOf(box->gameObject()) +
                                   "' at the start: the machine would act on it before the run");
      return true;
    });
  }

  /// The runner steers anywhere within its band; a stretch with no ground under any lane of it
  /// drops the runner off the road before the finish.
  void RoadReachesFinish(const GameObject& finish) {
    const GameObject* mover = FindKind("SwerveInput");
    Physics* physics = Physics::Of(world_);
    // Without a steered object or a physics system there is nothing to measure from or with, so
    // the check ends without a report.
    if (mover == nullptr || physics == nullptr) return;
    const float fromZ = mover->position().z;
    const float toZ = finish.position().z;
    if (toZ <= fromZ) {
      Report(PathOf(finish), "lies behind the runner's start: no run reaches it");
      return;
    }
    // Each row along z passes as soon as one lane has ground. The lanes run from x -5 to 5,
    // centred on the world's x 0 and not on the mover; from z 0 to 10 that makes 11 rows of at
    // most 11 rays.
    constexpr float kStep = 1.0f;
    constexpr float kBand = 5.0f;
    // Rays start 5 units above the mover and reach 20 down, so ground counts from 5 above its
    // starting height to 15 below it.
    const float top = mover->position().y + 5.0f;
    for (float z = fromZ; z <= toZ; z += kStep) {
      bool ground = false;
      for (float x = -kBand; x <= kBand && !ground; x += 1.0f) {
        RaycastHit hit;
        ground = physics->Raycast({x, top, z}, {0.0f, -1.0f, 0.0f}, hit, 20.0f);
      }
      if (!ground) {
        // Only the first gap is reported, with its z rounded to a whole number.
        Report(PathOf(finish), "cannot be reached: no ground under the road at z " + std::to_string(std::lround(z)));
        return;
      }
    }
  }

  // --- Hub levels -------------------------------------------------------------------------

  void Hub() {
    NeededNames(NamedObjects::kHubLevel);
    const GameObject* player = world_.Find(ObjectNames::Player);
    if (player != nullptr && !HasKind(*player, "JoystickControl"))
      Report(PathOf(*player), "no JoystickControl (the character does not walk)");
    if (FindKind("FloatingJoystick") == nullptr) Report("", "no FloatingJoystick (the on-screen joystick)");
    // Inactive objects are searched too, so a hub that loads with its exit switched off still
    // passes.
    if (FindKind("HubExit", true) == nullptr) Report("", "no HubExit: the hub has no way to finish");
  }

  // --- Bowling levels ---------------------------------------------------------------------

  void Bowling() {
    for (const std::string_view tag : {std::string_view("Finish"), std::string_view("ThrowBallArea")}) {
      std::vector<GameObject*> tagged;
      world_.FindAllWithTag(tag, tagged);
      // One trigger among the tagged objects is enough. An empty list gives false, so a missing
      // tag and a tag on solid colliders alone lead to the same report.
      const bool volume = std::any_of(tagged.begin(), tagged.end(), [](const GameObject* o) {
        const auto* collider = o->GetComponent<Collider>();
        return collider && collider->isTrigger;
      });
      if (!volume) Report("", "no trigger volume tagged '" + std::string(tag) + "'");
    }
  }

  // --- Helpers ----------------------------------------------------------------------------

  /// The names the game finds at run time in this kind of level.
  void NeededNames(std::span<const NeededName> names) {
    for (const auto& [name, what] : names)
      if (world_.Find(name) == nullptr) Report("", "no object '" + std::string(name) + "' (" + std::string(what) + ")");
  }

  const GameObject* FindKind(std::string_view name, bool includeInactive = false) const {
    // A name the registry does not know gives the same null as an absent component. A kind that is
    // renamed must be renamed in these checks too, or Kind would sort its levels wrongly.
    const ComponentKind* kind = registry_.Find(name);
    if (kind == nullptr) return nullptr;
    const GameObject* found = nullptr;
    // The callback returns false once it has a match, which ends the walk at the first object
    // found.
    world_.Visit(
        [&](GameObject& o) {
          if (HasComponent(o, *kind)) found = &o;
          return found == nullptr;
        },
        includeInactive);
    return found;
  }
  bool HasKind(const GameObject& object, std::string_view name) const {
    const ComponentKind* kind = registry_.Find(name);
    return kind && HasComponent(object, *kind);
  }
  static bool HasComponent(const GameObject& object, const ComponentKind& kind) {
    const auto& components = object.components();
    return std::any_of(components.begin(), components.end(), [&](const auto& c) { return kind.isInstance(*c); });
  }
  static float MaxScale(const GameObject& object) {
    const Vec3 s = object.lossyScale();
    return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
  }
  // Tests a sphere against the box in the box's own space, where its sides lie along the axes:
  // clamping the point to the half extents gives the nearest point of the box, and the gap is
  // scaled back to world units. With size 2, scale 3 and a point 1.5 local units from the centre
  // along x, the nearest point is at 1 and the gap is 0.5 * 3 = 1.5, so radius 2 overlaps and
  // radius 1 does not.
  static bool Overlaps(const BoxCollider& box, Vec3 point, float radius) {
    const GameObject& o = box.gameObject();
    const Vec3 local = o.InverseTransformPoint(point) - box.center;
    const Vec3 half = box.size * 0.5f;
    const Vec3 nearest = glm::clamp(local, -half, half);
    const Vec3 s = o.lossyScale();
    const Vec3 gap = (local - nearest) * Vec3{std::abs(s.x), std::abs(s.y), std::abs(s.z)};
    // A zero radius is never greater than the gap, even inside the box, so a point counts as
    // inside when clamping left it unchanged.
    return glm::length(gap) < radius || (radius == 0.0f && local == nearest);
  }
  static std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* p = object.parent(); p != nullptr; p = p->parent()) path = p->name() + "/" + path;
    return path;
  }
  void Report(std::string object, std::string message) {
    errors_.push_back({file_, std::move(object), "", std::move(message)});
  }

  World& world_;
  const Registry& registry_;
  std::string file_;
  std::vector<ContentError>& errors_;
};

}  // namespace

std::vector<ContentError> CheckLevelMakeUp(const std::string& dir, const Registry& registry,
                                           const std::function<void(World&)>& setUpWorld) {
  std::vector<ContentError> errors;
  World world;
  // The function may be empty; otherwise the systems are added before the first scene loads, since
  // the road check needs Physics.
  if (setUpWorld) setUpWorld(world);
  Content content;
  // What does not load is CheckContent's to report; the rest loads and is looked over.
  std::vector<ContentError> loadErrors;
  content.Load(dir, registry, world.assets(), loadErrors);
  world.SetSceneSource(&content);
  for (int i = 1; i < content.sceneCount(); ++i) {
    world.LoadSceneNow(i);
    LevelReview(world, registry, dir + "/" + content.sceneFile(i), errors).Run();
  }
  return errors;
}

}  // namespace cr::app
