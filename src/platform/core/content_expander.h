#pragma once
// Expands template copies: a copy becomes the template's objects with the copy's overrides
// merged in. Components named by "type" merge their fields into the first component of that
// kind, children named like a template child merge into it, everything else is added. A
// template that includes itself, directly or through others, is reported and the copy closing
// the loop is left out.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content.h"
#include "platform/core/content_description.h"

namespace cr {

class ContentExpander {
 public:
  explicit ContentExpander(std::vector<ContentError>& errors) : errors_(&errors) {}
  /// Problems found from now on go to `errors`.
  void ReportTo(std::vector<ContentError>& errors) { errors_ = &errors; }

  /// Makes a template's description (as read from its file) available under its name.
  void AddTemplate(const ObjectDesc& raw) { raw_.emplace(raw.name, &raw); }
  /// Expands every template added, each after those it copies.
  void ExpandAll();
  /// The expanded template `name`; none when there is no such template or it cannot be made.
  const ObjectDesc* Expanded(std::string_view name);
  /// `object` with every copy in it expanded; none when it is a copy that cannot be made.
  std::optional<ObjectDesc> Expand(const ObjectDesc& object);
  /// Whether expanding `object` merges at most one override into any object of a template, so
  /// that a builder can read each object's template form and its one override in place instead
  /// of building the expanded copy. False where two overrides name the same template child, or
  /// where a copy's template cannot be made.
  bool MergesOnce(const ObjectDesc& object);
  /// Whether `object` merges at most one override into any object and expands without a
  /// problem, found by counting its expanded objects instead of building them.
  bool ExpandsDirectly(const ObjectDesc& object);

 private:
  std::optional<ObjectDesc> ExpandCopy(const ObjectDesc& copy);
  void Merge(ObjectDesc& target, const ObjectDesc& overrides);
  static void MergeComponent(ObjectDesc& target, const ComponentDesc& overrides);
  void AddChildren(ObjectDesc& target, const std::vector<ObjectDesc>& children);
  void MarkTooDeep();
  bool MergesOnceInto(const ObjectDesc& target, const ObjectDesc& overrides);
  std::optional<std::size_t> CountExpanded(const ObjectDesc& object);
  std::optional<std::size_t> CountMerged(const ObjectDesc& target, const ObjectDesc& overrides);

  std::vector<ContentError>* errors_;
  std::map<std::string, const ObjectDesc*, std::less<>> raw_;
  std::map<std::string, ObjectDesc, std::less<>> expanded_;
  std::set<std::string, std::less<>> failed_;  // variants whose base could not be made
  std::map<std::string, std::size_t, std::less<>> levels_;  // expanded templates: levels, their own included
  std::set<std::string, std::less<>> tooDeep_;  // templates holding copies nested too deep
  std::size_t deepest_ = 0;  // the deepest level the copies of the template being expanded reach
  std::vector<std::string> expanding_;         // templates being expanded, outermost first
};

}  // namespace cr
