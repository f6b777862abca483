#pragma once
// What one Content::Load works with while it reads the folder.
#include <deque>
#include <vector>

#include "platform/content.h"
#include "platform/core/content_expander.h"
#include "platform/core/content_folder.h"

namespace cr {

struct Content::Context {
  ContentFolder folder;
  std::vector<ContentError>& errors;
  ContentExpander expander;
  std::deque<ObjectDesc> rawTemplates;  // as read from their files; the expander points into it

  Context(const std::string& dir, std::vector<ContentError>& errorList)
      : folder(dir), errors(errorList), expander(errorList) {}
  /// The file at `relative`, refused when it leaves the folder; `key` names the build.json entry.
  std::optional<nlohmann::json> Read(const std::string& relative, const std::string& key);
};

}  // namespace cr
