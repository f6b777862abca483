#include "platform/core/content_expander.h"

#include <algorithm>

#include "platform/core/content_suggest.h"

namespace cr {

namespace {

// Far beyond any level, and low enough that a template copied into itself by the thousand, or
// templates nested thousands deep, are refused before they exhaust the memory or the stack.
constexpr std::size_t kMaxTemplateDepth = 32;
constexpr std::size_t kMaxObjects = 50'000;

std::size_t CountObjects(const ObjectDesc& object) {
  std::size_t count = 1;
  for (const ObjectDesc& child : object.children) count += CountObjects(child);
  return count;
}

}  // namespace

const ObjectDesc* ContentExpander::Expanded(std::string_view name) {
  if (auto done = expanded_.find(name); done != expanded_.end()) return &done->second;
  auto raw = raw_.find(name);
  if (raw == raw_.end() || failed_.contains(name)) return nullptr;
  expanding_.emplace_back(name);
  std::optional<ObjectDesc> result = Expand(*raw->second);
  expanding_.pop_back();
  if (!result) {
    failed_.emplace(name);
    return nullptr;
  }
  return &expanded_.emplace(std::string(name), std::move(*result)).first->second;
}

std::optional<ObjectDesc> ContentExpander::Expand(const ObjectDesc& object) {
  if (!object.templateName.empty()) return ExpandCopy(object);
  ObjectDesc result = object;
  result.children.clear();
  AddChildren(result, object.children);
  return result;
}

std::optional<ObjectDesc> ContentExpander::ExpandCopy(const ObjectDesc& copy) {
  const std::string& name = copy.templateName;
  if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end()) {
    std::string loop;
    for (auto it = std::find(expanding_.begin(), expanding_.end(), name); it != expanding_.end(); ++it)
      loop += *it + " -> ";
    errors_.push_back({copy.where.file, copy.where.objectPath, "template",
                       "template '" + name + "' includes itself (" + loop + name + ")"});
    return std::nullopt;
  }
  if (expanding_.size() >= kMaxTemplateDepth) {
    errors_.push_back({copy.where.file, copy.where.objectPath, "template",
                       "templates nested more than " + std::to_string(kMaxTemplateDepth) + " deep (" +
                           expanding_.front() + " -> ... -> " + name + ")"});
    return std::nullopt;
  }
  const ObjectDesc* base = Expanded(name);
  if (!base) {
    if (raw_.contains(name)) return std::nullopt;  // its own problem was reported already
    std::vector<std::string> names;
    for (const auto& entry : raw_) names.push_back(entry.first);
    errors_.push_back(
        {copy.where.file, copy.where.objectPath, "template", "no template '" + name + "'" + SuggestName(name, names)});
    return std::nullopt;
  }
  ObjectDesc result = *base;
  result.name = copy.name;
  result.where = copy.where;
  Merge(result, copy);
  return result;
}

void ContentExpander::Merge(ObjectDesc& target, const ObjectDesc& overrides) {
  if (overrides.tag) target.tag = overrides.tag;
  if (overrides.active) target.active = overrides.active;
  if (overrides.position) target.position = overrides.position;
  if (overrides.rotation) target.rotation = overrides.rotation;
  if (overrides.scale) target.scale = overrides.scale;
  if (overrides.survive) target.survive = overrides.survive;
  for (const ComponentDesc& component : overrides.components) MergeComponent(target, component);
  std::vector<ObjectDesc> added;
  for (const ObjectDesc& child : overrides.children) {
    auto match = std::find_if(target.children.begin(), target.children.end(),
                              [&](const ObjectDesc& c) { return c.name == child.name; });
    if (child.templateName.empty() && match != target.children.end())
      Merge(*match, child);
    else
      added.push_back(child);
  }
  AddChildren(target, added);
}

void ContentExpander::MergeComponent(ObjectDesc& target, const ComponentDesc& overrides) {
  auto match = std::find_if(target.components.begin(), target.components.end(),
                            [&](const ComponentDesc& c) { return c.kind == overrides.kind; });
  if (match == target.components.end()) {
    target.components.push_back(overrides);
    return;
  }
  for (const FieldValue& value : overrides.fields) {
    auto field = std::find_if(match->fields.begin(), match->fields.end(),
                              [&](const FieldValue& f) { return f.name == value.name; });
    if (field == match->fields.end())
      match->fields.push_back(value);
    else
      *field = value;
  }
}

void ContentExpander::AddChildren(ObjectDesc& target, const std::vector<ObjectDesc>& children) {
  std::size_t count = CountObjects(target);
  for (const ObjectDesc& child : children) {
    auto expanded = Expand(child);
    if (!expanded) continue;
    count += CountObjects(*expanded);
    if (count > kMaxObjects) {
      errors_.push_back({target.where.file, target.where.objectPath, "children",
                         "more than " + std::to_string(kMaxObjects) + " objects, counting those of template copies"});
      return;
    }
    target.children.push_back(std::move(*expanded));
  }
}

}  // namespace cr
