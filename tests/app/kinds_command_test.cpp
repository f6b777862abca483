// `chainrun kinds`, the catalogue of component kinds and templates: it lists every kind the game
// registers with a type and a default for each field, every template of the content, and the
// copy in docs/ is what the command prints today.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_setup.h"
#include "platform/content.h"
#include "run_command.h"

namespace cr {
namespace {

// Checks the printed catalogue against what the game itself knows. The fixture runs the `kinds`
// command anew for each test and fills a registry in the test's own process. ParseKinds turns the
// text before the templates heading into one list of rows per kind, which must agree with the
// registry, while the template test loads the content and searches the text from that heading on.
// The docs test compares the whole output as it stands.
struct FieldRow {
  std::string name, type, defaultValue;
};

/// The catalogue's kind sections: kind name to its table rows.
std::map<std::string, std::vector<FieldRow>> ParseKinds(const std::string& text, std::vector<std::string>& badRows) {
  std::map<std::string, std::vector<FieldRow>> kinds;
  // The middle group is greedy and unquoted, so a type may itself hold backquotes or bars. A row
  // "| `speed` | float | `1.5` |" gives speed, float and 1.5.
  const std::regex row(R"(^\| `([^`]*)` \| (.*) \| `(.*)` \|$)");
  std::istringstream in(text.substr(0, text.find("\n## Templates")));
  std::string line, kind;
  while (std::getline(in, line)) {
    if (line.rfind("### ", 0) == 0) {
      kind = line.substr(4);
      // Indexing alone creates the entry, so a heading counts as listed even when no good row
      // follows it.
      kinds[kind];
    } else if (!kind.empty() && line.rfind("| `", 0) == 0) {
      std::smatch m;
      // The groups also match empty text, hence the length checks. Whatever starts like a row but
      // fails here is kept for the report instead of being dropped.
      if (std::regex_match(line, m, row) && !m[1].str().empty() && !m[2].str().empty() && !m[3].str().empty())
        kinds[kind].push_back({m[1], m[2], m[3]});
      else
        badRows.push_back(kind + ": " + line);
    }
  }
  return kinds;
}

// A file that can't be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

class KindsCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    run_ = test::RunChainrun("kinds");
    RegisterGame(registry_);
  }
  test::CommandResult run_;
  Registry registry_;
};

TEST_F(KindsCommand, ListsEveryRegisteredKindWithATypeAndADefaultForEachField) {
  ASSERT_EQ(run_.status, 0) << run_.output;
  std::vector<std::string> badRows;
  const auto listed = ParseKinds(run_.output, badRows);
  EXPECT_TRUE(badRows.empty()) << "rows without a field, a type or a default:\n" << testing::PrintToString(badRows);
  for (const auto& kind : registry_.kinds()) {
    SCOPED_TRACE(kind->name);
    const auto found = listed.find(kind->name);
    ASSERT_NE(found, listed.end()) << "a registered kind is missing from the catalogue";
    std::vector<std::string> fields, rows;
    for (const FieldInfo& field : kind->fields) fields.push_back(field.name);
    for (const FieldRow& row : found->second) rows.push_back(row.name);
    // Comparing the vectors whole also fixes the order: rows must stand as the registry holds the
    // fields.
    EXPECT_EQ(rows, fields);
    EXPECT_EQ(found->second.front().defaultValue, "true") << "every kind starts enabled";
  }
  // The loop has found each registered kind, so equal sizes leave no room for an extra one.
  EXPECT_EQ(listed.size(), registry_.kinds().size()) << "the catalogue lists only registered kinds";
  // A list of records shows the keys one takes.
  const auto& animator = listed.at("Animator");
  const auto states = std::find_if(animator.begin(), animator.end(), [](const FieldRow& r) { return r.name == "states"; });
  ASSERT_NE(states, animator.end());
  EXPECT_NE(states->type.find(R"(each `{"length": 1, "loop": false, "name": "", "tracks": []}`)"), std::string::npos)
      << states->type;
}

TEST_F(KindsCommand, ListsEveryTemplateOfTheContentWithItsFile) {
  ASSERT_EQ(run_.status, 0) << run_.output;
  World world;
  Content content;
  std::vector<ContentError> errors;
  ASSERT_TRUE(content.Load(CHAINRUN_CONTENT_DIR, registry_, world.assets(), errors));
  // The cut keeps the newline before the heading. Without the heading, substr throws and the test
  // fails.
  const std::string templates = run_.output.substr(run_.output.find("\n## Templates"));
  for (const Content::TemplateFile& entry : content.templateFiles()) {
    const std::string& name = entry.prefab->name();
    // The newlines on both sides make the name match a whole line, so a longer name that starts
    // the same doesn't count.
    EXPECT_NE(templates.find("\n### " + name + "\n"), std::string::npos) << name;
    EXPECT_NE(templates.find("\n- " + name), std::string::npos) << name << "'s root object";
  }
}

TEST_F(KindsCommand, TheDocsCopyIsWhatTheCommandPrints) {
  ASSERT_EQ(run_.status, 0) << run_.output;
  EXPECT_TRUE(ReadFile(std::string(CHAINRUN_CONTENT_DIR) + "/../docs/kinds.md") == run_.output)
      << "docs/kinds.md is out of date: regenerate it with `bash scripts/catalogue.sh`";
}

}  // namespace
}  // namespace cr
