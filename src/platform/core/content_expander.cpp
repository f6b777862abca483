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

std::string LevelsText(std::size_t levels) { return std::to_string(levels) + (levels == 1 ? " level" : " levels"); }

// The child of `target` that the override `child` merges into: the first of its name, unless the
// override is a copy; none when the override is added as a new object.
template <class Object>  // ObjectDesc, or const ObjectDesc where only counting
Object* MergeTarget(Object& target, const ObjectDesc& child) {
  if (!child.templateName.empty()) return nullptr;
  auto match = std::find_if(target.children.begin(), target.children.end(),
                            [&](const ObjectDesc& c) { return c.name == child.name; });
  return match == target.children.end() ? nullptr : &*match;
}

// The names of the templates copied anywhere in `raw`.
void CollectCopies(const ObjectDesc& raw, std::set<std::string, std::less<>>& copies) {
  if (!raw.templateName.empty()) copies.insert(raw.templateName);
  for (const ObjectDesc& child : raw.children) CollectCopies(child, copies);
}

}  // namespace

void ContentExpander::ExpandAll() {
  // Leaves first: each template is then expanded once the templates it copies are, so a chain
  // nested too deep is found at its bottom, once, whatever order the files were read in.
  std::map<std::string_view, std::size_t> waitingOn;
  std::map<std::string_view, std::vector<std::string_view>> copiedBy;
  for (const auto& [name, raw] : raw_) {
    std::set<std::string, std::less<>> copies;
    CollectCopies(*raw, copies);
    std::size_t& count = waitingOn[name];
    for (const std::string& copied : copies) {
      const auto known = raw_.find(copied);
      if (known == raw_.end() || known->first == name) continue;
      copiedBy[known->first].push_back(name);
      ++count;
    }
  }
  std::vector<std::string_view> ready;
  for (const auto& [name, count] : waitingOn)
    if (count == 0) ready.push_back(name);
  while (!ready.empty()) {
    const std::string_view name = ready.back();
    ready.pop_back();
    Expanded(name);
    for (const std::string_view user : copiedBy[name])
      if (--waitingOn[user] == 0) ready.push_back(user);
  }
  // What is left includes itself somewhere; Expanded reports the loop.
  for (const auto& entry : raw_) Expanded(entry.first);
}

const ObjectDesc* ContentExpander::Expanded(std::string_view name) {
  if (auto done = expanded_.find(name); done != expanded_.end()) return &done->second;
  auto raw = raw_.find(name);
  if (raw == raw_.end() || failed_.contains(name)) return nullptr;
  expanding_.emplace_back(name);
  const std::size_t outer = deepest_;
  const std::size_t own = deepest_ = expanding_.size();
  std::optional<ObjectDesc> result = Expand(*raw->second);
  const std::size_t levels = deepest_ - own + 1;
  deepest_ = outer;
  expanding_.pop_back();
  if (!result || tooDeep_.contains(name)) {
    failed_.emplace(name);
    return nullptr;
  }
  levels_.emplace(std::string(name), levels);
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
    errors_->push_back({copy.where.file, copy.where.objectPath, "template",
                       "template '" + name + "' includes itself (" + loop + name + ")"});
    return std::nullopt;
  }
  // A template expanded already counts with every level below it, so the limit holds whatever
  // order the templates were read in.
  const auto known = levels_.find(name);
  const std::size_t below = known == levels_.end() ? 0 : known->second - 1;
  if (expanding_.size() + below >= kMaxTemplateDepth) {
    const std::string rest = below == 0 ? "" : " and " + LevelsText(below) + " below it";
    errors_->push_back({copy.where.file, copy.where.objectPath, "template",
                       "templates nested more than " + std::to_string(kMaxTemplateDepth) + " deep (" +
                           (expanding_.empty() ? name : expanding_.front() + " -> ... -> " + name) + rest + ")"});
    MarkTooDeep();
    return std::nullopt;
  }
  const ObjectDesc* base = Expanded(name);
  if (!base) {
    // Its own problem was reported already; a template holding a chain too deep is too deep.
    if (tooDeep_.contains(name)) MarkTooDeep();
    if (raw_.contains(name)) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& entry : raw_) names.push_back(entry.first);
    errors_->push_back(
        {copy.where.file, copy.where.objectPath, "template", "no template '" + name + "'" + SuggestName(name, names)});
    return std::nullopt;
  }
  deepest_ = std::max(deepest_, expanding_.size() + levels_.find(name)->second);
  ObjectDesc result = *base;
  result.name = copy.name;
  result.where = copy.where;
  Merge(result, copy);
  return result;
}

void ContentExpander::MarkTooDeep() {
  if (!expanding_.empty()) tooDeep_.insert(expanding_.back());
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
    if (ObjectDesc* match = MergeTarget(target, child))
      Merge(*match, child);
    else
      added.push_back(child);
  }
  AddChildren(target, added);
}

bool ContentExpander::MergesOnce(const ObjectDesc& object) {
  if (!object.templateName.empty()) {
    const ObjectDesc* base = Expanded(object.templateName);
    return base && MergesOnceInto(*base, object);
  }
  return std::all_of(object.children.begin(), object.children.end(),
                     [&](const ObjectDesc& child) { return MergesOnce(child); });
}

// Follows Merge: an override child merges into its MergeTarget, or is added as a new object.
bool ContentExpander::MergesOnceInto(const ObjectDesc& target, const ObjectDesc& overrides) {
  std::vector<const ObjectDesc*> merged;
  for (const ObjectDesc& child : overrides.children) {
    const ObjectDesc* match = MergeTarget(target, child);
    if (!match) {
      if (!MergesOnce(child)) return false;
      continue;
    }
    if (std::find(merged.begin(), merged.end(), match) != merged.end()) return false;
    merged.push_back(match);
    if (!MergesOnceInto(*match, child)) return false;
  }
  return true;
}

bool ContentExpander::ExpandsDirectly(const ObjectDesc& object) {
  return MergesOnce(object) && CountExpanded(object).has_value();
}

// Where every copy's template can be made, the only problem Expand can meet below a scene root is
// the object limit, which AddChildren checks only where it adds children. These two count what
// Expand and Merge would make, level by level, and give none where such a check would fail.
std::optional<std::size_t> ContentExpander::CountExpanded(const ObjectDesc& object) {
  if (!object.templateName.empty()) {
    const ObjectDesc* base = Expanded(object.templateName);
    if (!base) return std::nullopt;
    return CountMerged(*base, object);
  }
  std::size_t count = 1;
  for (const ObjectDesc& child : object.children) {
    const auto objects = CountExpanded(child);
    if (!objects || (count += *objects) > kMaxObjects) return std::nullopt;
  }
  return count;
}

// Only for overrides that merge into each object of `target` at most once (see MergesOnce).
std::optional<std::size_t> ContentExpander::CountMerged(const ObjectDesc& target, const ObjectDesc& overrides) {
  std::size_t count = CountObjects(target);
  bool adds = false;
  for (const ObjectDesc& child : overrides.children) {
    const ObjectDesc* match = MergeTarget(target, child);
    const auto objects = match ? CountMerged(*match, child) : CountExpanded(child);
    if (!objects) return std::nullopt;
    if (match) count -= CountObjects(*match);  // replaced by its merged form
    count += *objects;
    adds = adds || !match;
  }
  if (adds && count > kMaxObjects) return std::nullopt;
  return count;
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
      errors_->push_back({target.where.file, target.where.objectPath, "children",
                         "more than " + std::to_string(kMaxObjects) + " objects, counting those of template copies"});
      return;
    }
    target.children.push_back(std::move(*expanded));
  }
}

}  // namespace cr
