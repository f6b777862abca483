#pragma once
// Files of a content folder. Paths written in content (build.json) are relative to the folder
// and must stay inside it: absolute paths, ".." steps out of it and links leading out are refused.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content.h"

namespace cr {

class ContentFolder {
 public:
  explicit ContentFolder(std::string dir);

  /// The file as shown in errors: the folder as given joined with `relative`.
  std::string Shown(const std::string& relative) const;
  /// Why `relative` may not be used, or empty when it names a place inside the folder.
  std::string PathProblem(const std::string& relative) const;
  /// The parsed file, or none with an error (missing file, syntax error with its line).
  std::optional<nlohmann::json> ReadJson(const std::string& relative, std::vector<ContentError>& errors) const;
  /// True when `relative` is a folder.
  bool IsFolder(const std::string& relative) const { return std::filesystem::is_directory(Full(relative)); }
  /// The *.json files under folder `relative`, relative to the content folder, sorted.
  std::vector<std::string> ListJson(const std::string& relative) const;

 private:
  std::filesystem::path Full(const std::string& relative) const { return std::filesystem::path(dir_) / relative; }
  std::string dir_;
  std::filesystem::path root_;  // dir_ with its links resolved, which every path is checked against
};

}  // namespace cr
