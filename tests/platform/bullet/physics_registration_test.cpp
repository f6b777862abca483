// The physics components as content files see them: kinds, field names and values by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/field_codecs.h"
#include "platform/physics.h"
#include "platform/registry.h"

namespace cr {
namespace {

// Collects the errors a field read reports; these fields never refer to other content.
class ErrorList final : public FieldReader {
 public:
  std::vector<std::string> errors;
  // Errors are gathered rather than thrown, so a test can let a read fail and then look at both
  // the message and the component.
  void Error(std::string message) override { errors.push_back(std::move(message)); }
  const Prefab* FindPrefab(std::string_view) override { return nullptr; }
  const Material* FindMaterial(std::string_view) override { return nullptr; }
  const Sprite* FindSprite(std::string_view) override { return nullptr; }
  // The callbacks are dropped without being run, so a field that refers to an object or component
  // would stay unresolved with this reader.
  void ResolveObjectLater(std::string, std::function<void(GameObject&)>) override {}
  void ResolveComponentLater(std::string, std::string, std::function<bool(GameObject&)>) override {}
};

class PhysicsRegistrationTest : public ::testing::Test {
 protected:
  // The registry is declared further down but is already built here, as members are constructed
  // before the constructor's body runs.
  PhysicsRegistrationTest() { RegisterPhysicsComponents(registry); }

  // Reads `value` into field `field` of a new component of `kind` and writes it back.
  nlohmann::json RoundTrip(const std::string& kind, const std::string& field, const nlohmann::json& value) {
    // ASSERT_NE works only in functions returning void, so each lookup is checked by an EXPECT and
    // then an explicit return, which prevents a null dereference.
    const ComponentKind* k = registry.Find(kind);
    EXPECT_NE(k, nullptr) << kind;
    if (k == nullptr) return {};
    const FieldInfo* f = k->FindField(field);
    EXPECT_NE(f, nullptr) << kind << "." << field;
    if (f == nullptr) return {};
    std::unique_ptr<Component> component = k->create();
    f->read(*component, value, reader);
    // Writes what the component now holds rather than echoing the input, so a read that changed
    // nothing shows up as the field's earlier value.
    return f->write(*component);
  }

  Registry registry;
  ErrorList reader;
};

TEST_F(PhysicsRegistrationTest, EveryFieldReadsAndWritesBack) {
  struct Case {
    const char* kind;
    const char* field;
    nlohmann::json value;
  };
  // The fractions used, such as 0.125, 0.25, 0.5 and 1.5, are exact in binary. They survive the
  // trip through a float and compare equal as JSON, which a value like 0.1 would not.
  const std::vector<Case> cases = {
      {"BoxCollider", "isTrigger", true},
      {"BoxCollider", "center", {1.0, 2.0, 3.0}},
      {"BoxCollider", "size", {2.0, 0.5, 4.0}},
      {"SphereCollider", "isTrigger", true},
      {"SphereCollider", "radius", 1.5},
      {"CapsuleCollider", "isTrigger", true},
      {"CapsuleCollider", "height", 3.0},
      {"CapsuleCollider", "direction", "Z"},
      {"CharacterController", "radius", 0.25},
      {"CharacterController", "skinWidth", 0.125},
      {"Rigidbody", "mass", 4.0},
      {"Rigidbody", "useGravity", false},
      {"Rigidbody", "isKinematic", true},
      {"Rigidbody", "constraints", "FreezeAll"},
  };
  // One reader serves all the cases, so the single check after the loop covers every read.
  for (const Case& c : cases) EXPECT_EQ(RoundTrip(c.kind, c.field, c.value), c.value) << c.kind << "." << c.field;
  EXPECT_TRUE(reader.errors.empty());
}

TEST_F(PhysicsRegistrationTest, AnUnknownConstraintNameIsAnErrorAndChangesNothing) {
  EXPECT_EQ(RoundTrip("Rigidbody", "constraints", "FreezeSome"), "None");
  ASSERT_EQ(reader.errors.size(), 1u);
  // The input was FreezeSome, so finding FreezeAll shows that the message names a value that would
  // be accepted.
  EXPECT_NE(reader.errors[0].find("FreezeAll"), std::string::npos);
}

}  // namespace
}  // namespace cr
