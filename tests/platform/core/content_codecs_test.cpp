// Field codecs: every field type reads from its file form and writes back the same, and a value
// of the wrong form names the form expected.
#include <gtest/gtest.h>

#include <cmath>

#include "content_fixture.h"

namespace cr::test {
namespace {

// Equal JSON, with numbers compared to float precision.
bool Near(const nlohmann::json& a, const nlohmann::json& b) {
  // Whole and fractional numbers both count as numbers here, so 1 matches 1.0. The tolerance lets
  // a rounded expectation stand: 0x80 is 128 / 255 = 0.5019608, and the table's 0.50196 is less
  // than 0.000001 away.
  if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-4;
  if (a.is_array() && b.is_array()) {
    // Must come before the loop, which indexes b by the size of a.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!Near(a[i], b[i])) return false;
    return true;
  }
  // Strings, bools, null, objects and mixed kinds must match exactly. Numbers inside an object get
  // no tolerance.
  return a == b;
}

struct RoundTrip {
  const char* field;
  // Raw JSON text pasted into the scene file after the field name, so strings carry their own
  // quotes.
  const char* written;
  const char* read;  // what the field writes back; empty: same as written
};

// The pairs with a different second text show the normal form a field writes: 3.0 comes back as 3,
// a hex colour as four numbers, and the relative paths "./Partner" and "." as full paths from the
// root, because the Probe under test sits on Holder.
const std::vector<RoundTrip> kRoundTrips = {
    {"flag", "true", ""},
    {"count", "3", ""},
    {"count", "3.0", "3"},
    {"speed", "1.5", ""},
    {"weight", "0.1", ""},
    {"label", "\"hi\"", ""},
    {"size", "[1, 2]", ""},
    {"axis", "[1, 2, 3]", ""},
    {"tint", "\"#FF8000\"", "[1, 0.50196, 0, 1]"},
    {"tint", "\"#00000080\"", "[0, 0, 0, 0.50196]"},
    {"tint", "[0.1, 0.2, 0.3, 0.4]", ""},
    {"turn", "[10, 90, 0]", ""},
    {"spawn", "\"Rock\"", ""},
    {"spawn", "null", ""},
    {"target", "\"World/Target\"", ""},
    {"partner", "\"./Partner\"", "\"Holder/Partner\""},
    {"material", "\"Red\"", ""},
    {"icon", "\"Coin\"", ""},
    {"steps", "[1, 2, 3]", ""},
    {"stops", "[\".\", \"World\"]", "[\"Holder\", \"World\"]"},
    {"mode", "\"Fast\"", ""},
};

TEST_F(ContentTest, EveryFieldTypeReadsAndWritesBack) {
  Write("templates/rock.json", R"({"name": "Rock"})");
  for (const RoundTrip& c : kRoundTrips) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.written);
    // The scene supplies what the reference fields point at: World/Target for target, and a child
    // of Holder with its own Probe for partner, which needs a component and not just an object.
    Write("scenes/level.json", Scene(R"({"name": "World", "children": [{"name": "Target"}]},
        {"name": "Holder", "components": [{"type": "Probe", ")" +
                                     std::string(c.field) + "\": " + c.written + R"(}],
         "children": [{"name": "Partner", "components": [{"type": "Probe"}]}]})"));
    // New objects for each row keep one row's scene and errors out of the next. Content is
    // declared before World, so it is destroyed after the world that was given its address.
    Content content;
    World world;
    std::vector<ContentError> errors;
    ASSERT_TRUE(content.Load(dir_.string(), registry_, world.assets(), errors)) << errors.front().ToString();
    world.SetSceneSource(&content);
    world.LoadSceneNow(0);
    EXPECT_TRUE(content.buildErrors().empty());
    const auto value = ProbeField(world, registry_, std::string("Probe.") + c.field);
    ASSERT_TRUE(value.has_value());
    // Looks at the first character of read, so a row must give a string there and never a null
    // pointer.
    const auto expected = nlohmann::json::parse(*c.read ? c.read : c.written);
    EXPECT_TRUE(Near(*value, expected)) << value->dump() << " != " << expected.dump();
  }
}

struct WrongForm {
  const char* field;
  const char* written;
  const char* message;
};

// Each message is only a part of the full text. The value 3e10 has no fraction, so it is turned
// down for its range and not for being fractional as 1.5 is.
const std::vector<WrongForm> kWrongForms = {
    {"flag", "1", "expected true or false, got a whole number"},
    {"count", "1.5", "expected a whole number, got a number"},
    {"count", "3e10", "out of range"},
    {"speed", "\"1\"", "expected a number, got a string"},
    {"label", "5", "expected a string, got a whole number"},
    {"size", "[1]", "expected [x, y], got a list"},
    {"axis", "[1, \"a\", 3]", "expected [x, y, z], got a list"},
    {"tint", "\"#12345\"", "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
    {"tint", "[1, 1, 1]", "expected [r, g, b, a] or \"#RRGGBB\""},
    {"turn", "{}", "expected Euler degrees [x, y, z], got an object"},
    {"spawn", "3", "expected a template name"},
    {"target", "true", "expected an object path, got a bool"},
    {"stops", "\"A\"", "expected a list, got a string"},
    {"mode", "0", "expected one of Slow, Fast, got a whole number"},
};

// Puts all the bad values into a single scene, one object per row named O0, O1 and so on, so that
// each error can be traced back to its row by object path.
TEST_F(ContentTest, ValuesOfTheWrongFormNameTheFormExpected) {
  std::string objects;
  for (std::size_t i = 0; i < kWrongForms.size(); ++i)
    objects += (i ? ", " : "") + std::string(R"({"name": "O)") + std::to_string(i) +
               R"(", "components": [{"type": "Probe", ")" + kWrongForms[i].field + "\": " + kWrongForms[i].written +
               "}]}";
  Write("scenes/level.json", Scene(objects));
  EXPECT_FALSE(Load());
  // The exact count shows that each bad value gives one error, with no follow-on errors and none
  // hidden by an earlier one.
  EXPECT_EQ(errors_.size(), kWrongForms.size());
  for (std::size_t i = 0; i < kWrongForms.size(); ++i)
    EXPECT_TRUE(HasError(errors_, "scenes/level.json", "O" + std::to_string(i),
                         std::string("Probe.") + kWrongForms[i].field, kWrongForms[i].message));
}

}  // namespace
}  // namespace cr::test
