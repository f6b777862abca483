#pragma once
// What one Content::Load works with while it reads the folder.
#include <deque>
#include <vector>

#include "platform/content.h"
#include "platform/core/content_expander.h"
#include "platform/core/content_folder.h"

namespace cr {

/// The templates as read from their files and the expander that points into them, kept after the
/// load: a scene's copies are expanded when the scene is built, so only the scene being built
/// holds its expanded objects.
struct Content::Expansion {
  std::deque<ObjectDesc> rawTemplates;
  ContentExpander expander;
  explicit Expansion(std::vector<ContentError>& errors) : expander(errors) {}
};

struct Content::Context {
  ContentFolder folder;
  std::vector<ContentError>& errors;
  ContentExpander& expander;
  std::deque<ObjectDesc>& rawTemplates;

  Context(const std::string& dir, std::vector<ContentError>& errorList, Expansion& expansion)
      : folder(dir), errors(errorList), expander(expansion.expander), rawTemplates(expansion.rawTemplates) {}
  /// The file at `relative`, refused when it leaves the folder; `key` names the build.json entry.
  std::optional<nlohmann::json> Read(const std::string& relative, const std::string& key);
};

}  // namespace cr
