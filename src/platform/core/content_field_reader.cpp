/*
 * Checks field values while content is loaded, before any object exists. Codecs call it to report
 * errors and look up names.
 */
#include "platform/core/content_field_reader.h"

#include "platform/core/content_path_lookup.h"

namespace cr {

// Every error recorded here sets failed_, which is not reset, so a reader serves one field value.
void ContentFieldReader::Error(std::string message) {
  failed_ = true;
  errors_.push_back({where_.file, where_.objectPath, field_, std::move(message)});
}

const Prefab* ContentFieldReader::FindPrefab(std::string_view name) {
  return lookups_.prefab ? lookups_.prefab(name) : nullptr;
}

const Material* ContentFieldReader::FindMaterial(std::string_view name) {
  return lookups_.assets ? lookups_.assets->FindMaterial(name) : nullptr;
}

const Sprite* ContentFieldReader::FindSprite(std::string_view name) {
  return lookups_.assets ? lookups_.assets->FindSprite(name) : nullptr;
}

// The callback is dropped without being called, since there is no object to assign yet; only a
// malformed path is an error here.
void ContentFieldReader::ResolveObjectLater(std::string path, std::function<void(GameObject&)> /*assign*/) {
  if (std::string problem = PathLookup::SyntaxProblem(path); !problem.empty()) Error(std::move(problem));
}

void ContentFieldReader::ResolveComponentLater(std::string path, std::string /*kind*/,
                                               std::function<bool(GameObject&)> /*assign*/) {
  if (std::string problem = PathLookup::SyntaxProblem(path); !problem.empty()) Error(std::move(problem));
}

}  // namespace cr
