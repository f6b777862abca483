/*
 * Turns object descriptions into live objects in a world. The create methods walk a description
 * tree depth first: Place makes an object, its components follow with their fields read through a
 * BuildFieldReader, then its children. Work that needs the whole tree is queued in lists the
 * methods share, and Finish works through them, so it must be called after the trees are created.
 * The merging path reads template and override layers through pointers instead of building a
 * merged description, so the descriptions must stay in place while it runs.
 */
#include "platform/core/scene_loader.h"

#include <algorithm>
#include <cassert>

#include "platform/core/content_path_lookup.h"

namespace cr {

/// Reads one field of a component being built: names are looked up at once, object references
/// are queued until the whole scene or copy exists. The field's full name ("Kind.field") is only
/// spelled out for an error or a queued reference, so reading plain values allocates nothing.
class SceneLoader::BuildFieldReader final : public FieldReader {
 public:
  BuildFieldReader(SceneLoader& loader, GameObject& object, const FieldValue& value, const ComponentKind& kind)
      : loader_(loader), object_(object), value_(value), kind_(kind) {}

  // Reports the place where the value was written, so a bad field inherited from a template points
  // at the template's text and not at the copy.
  void Error(std::string message) override {
    loader_.errors_.push_back({value_.where.file, value_.where.objectPath, FieldName(), std::move(message)});
  }
  const Prefab* FindPrefab(std::string_view name) override {
    // A lookup that was not supplied gives the same null as a missing name.
    return loader_.lookups_.prefab ? loader_.lookups_.prefab(name) : nullptr;
  }
  const Material* FindMaterial(std::string_view name) override {
    return loader_.lookups_.assets ? loader_.lookups_.assets->FindMaterial(name) : nullptr;
  }
  const Sprite* FindSprite(std::string_view name) override {
    return loader_.lookups_.assets ? loader_.lookups_.assets->FindSprite(name) : nullptr;
  }
  void ResolveObjectLater(std::string path, std::function<void(GameObject&)> assign) override {
    // The wrapper returns true for any object, so a plain reference can fail only when its path
    // finds nothing. The empty kind marks it as such.
    ResolveComponentLater(std::move(path), "", [assign = std::move(assign)](GameObject& o) {
      assign(o);
      return true;
    });
  }
  void ResolveComponentLater(std::string path, std::string kind, std::function<bool(GameObject&)> assign) override {
    // The entry outlives this reader, which lasts for one ReadField call, so it owns its strings
    // and place. It keeps a bare pointer to the object, which must still exist when
    // ResolveReferences runs.
    loader_.pending_.push_back(
        {std::move(path), &object_, value_.where, FieldName(), std::move(kind), std::move(assign)});
  }

 private:
  std::string FieldName() const { return kind_.name + "." + value_.name; }

  SceneLoader& loader_;
  GameObject& object_;
  const FieldValue& value_;
  const ComponentKind& kind_;
};

// Takes `desc` as already expanded and does not look at templateName. An object's components are
// recorded before those of its children, which sets the order of OnValidate.
GameObject& SceneLoader::Create(const ObjectDesc& desc, GameObject* parent) {
  GameObject& object = Place(desc, nullptr, parent);
  for (const ComponentDesc& component : desc.components) AddComponent(component, object);
  for (const ObjectDesc& child : desc.children) Create(child, &object);
  return object;
}

GameObject& SceneLoader::CreateExpanding(const ObjectDesc& written, GameObject* parent, ContentExpander& templates) {
  if (!written.templateName.empty()) {
    // The template comes back fully expanded, so below this point only the override layer can
    // still name templates.
    const ObjectDesc* base = templates.Expanded(written.templateName);
    assert(base && "CreateExpanding: a copy whose template cannot be made");
    return CreateMerged(*base, written, parent, templates);
  }
  GameObject& object = Place(written, nullptr, parent);
  for (const ComponentDesc& component : written.components) AddComponent(component, object);
  for (const ObjectDesc& child : written.children) CreateExpanding(child, &object, templates);
  return object;
}

// Builds what ContentExpander::Merge makes of `base` and `overrides`: the override's placement
// and flags where it sets them, its components merged into the first of their kind, its children
// merged into the first template child of their name or added after the template's children.
GameObject& SceneLoader::CreateMerged(const ObjectDesc& base, const ObjectDesc& overrides, GameObject* parent,
                                      ContentExpander& templates) {
  GameObject& object = Place(base, &overrides, parent);
  AddMergedComponents(base, overrides, object);
  // One slot for each template child: the override child merged into it, or null. A slot holds a
  // single override, so a second one for the same child would replace the first; hence the limit
  // on what may be passed to CreateExpanding.
  std::vector<const ObjectDesc*> mergedInto(base.children.size(), nullptr);
  std::vector<const ObjectDesc*> added;
  for (const ObjectDesc& child : overrides.children) {
    auto match = std::find_if(base.children.begin(), base.children.end(),
                              [&](const ObjectDesc& c) { return c.name == child.name; });
    // A child that names a template is a new copy even if a template child has the same name, so
    // it is added and not merged.
    if (child.templateName.empty() && match != base.children.end())
      mergedInto[static_cast<std::size_t>(match - base.children.begin())] = &child;
    else
      added.push_back(&child);
  }
  // Keeps the template's child order whatever order the overrides come in: template children A, B
  // with override children C, B give A, B (merged), C.
  for (std::size_t i = 0; i < base.children.size(); ++i) {
    if (mergedInto[i])
      CreateMerged(base.children[i], *mergedInto[i], &object, templates);
    else
      Create(base.children[i], &object);
  }
  // Added children come from the written layer and may name templates, unlike the untouched
  // template children above, for which plain Create is enough.
  for (const ObjectDesc* child : added) CreateExpanding(*child, &object, templates);
  return object;
}

GameObject& SceneLoader::Place(const ObjectDesc& desc, const ObjectDesc* overrides, GameObject* parent) {
  // The override's value where it sets one, else the template's.
  auto pick = [&](auto member) -> const auto& {
    // Tests whether the override sets a value, not what the value is, so an override's active =
    // false wins over a template's true.
    return overrides && overrides->*member ? overrides->*member : desc.*member;
  };
  // The name is not picked like the other members: an override layer's name is used as it stands.
  GameObject& object = world_.CreateObject(overrides ? overrides->name : desc.name, parent);
  // ResolveReferences searches from this list, so objects built under a caller's parent are not in
  // it.
  if (!parent) roots_.push_back(&object);
  if (const auto& tag = pick(&ObjectDesc::tag)) object.SetTag(*tag);
  if (const auto& position = pick(&ObjectDesc::position)) object.SetLocalPosition(*position);
  if (const auto& rotation = pick(&ObjectDesc::rotation)) object.SetLocalRotation(*rotation);
  if (const auto& scale = pick(&ObjectDesc::scale)) object.SetLocalScale(*scale);
  // The survive flag counts only on an object without a parent; on a child it has no effect.
  if (pick(&ObjectDesc::survive).value_or(false) && !parent) world_.DontDestroyOnLoad(object);
  if (!pick(&ObjectDesc::active).value_or(true)) inactive_.push_back(&object);
  return object;
}

// Follows ContentExpander::MergeComponent: each override component merges its fields into the
// first component of its kind (one added by an earlier override included), replacing fields of
// the same name in place and appending the rest; a kind not there yet is added.
void SceneLoader::AddMergedComponents(const ObjectDesc& base, const ObjectDesc& overrides, GameObject& object) {
  std::vector<std::vector<const ComponentDesc*>> merged;  // per component: its descriptions in merge order
  merged.reserve(base.components.size() + overrides.components.size());
  // One entry per template component, not per kind, so a template with two components of a kind
  // still yields two, and overrides go to the first.
  for (const ComponentDesc& component : base.components) merged.push_back({&component});
  for (const ComponentDesc& component : overrides.components) {
    auto match = std::find_if(merged.begin(), merged.end(),
                              [&](const auto& layers) { return layers.front()->kind == component.kind; });
    if (match == merged.end())
      merged.push_back({&component});
    else
      match->push_back(&component);
  }
  for (const auto& layers : merged) {
    if (layers.size() == 1) {
      AddComponent(*layers.front(), object);
      continue;
    }
    // Scratch shared by all merges: AddComponent has read the fields by the time the next
    // component clears it.
    mergedFields_.clear();
    for (const FieldValue& value : layers.front()->fields) mergedFields_.push_back(&value);
    for (std::size_t i = 1; i < layers.size(); ++i)
      for (const FieldValue& value : layers[i]->fields) {
        // Fields a=1, b=2 under an override b=3, c=4 give a=1, b=3, c=4, with b keeping its place.
        // The pointer swaps the whole FieldValue, so an error in b names the override's place.
        auto same = std::find_if(mergedFields_.begin(), mergedFields_.end(),
                                 [&](const FieldValue* f) { return f->name == value.name; });
        if (same == mergedFields_.end())
          mergedFields_.push_back(&value);
        else
          *same = &value;
      }
    AddComponent(*layers.front()->kind, mergedFields_, object);
  }
}

void SceneLoader::AddComponent(const ComponentDesc& desc, GameObject& object) {
  Component& component = object.AddComponent(desc.kind->create());
  components_.push_back(&component);
  for (const FieldValue& value : desc.fields) ReadField(component, *desc.kind, value, object);
}

void SceneLoader::AddComponent(const ComponentKind& kind, const std::vector<const FieldValue*>& fields,
                               GameObject& object) {
  Component& component = object.AddComponent(kind.create());
  components_.push_back(&component);
  for (const FieldValue* value : fields) ReadField(component, kind, *value, object);
}

void SceneLoader::ReadField(Component& component, const ComponentKind& kind, const FieldValue& value,
                            GameObject& object) {
  const FieldInfo* info = kind.FindField(value.name);
  if (!info) return;  // reported when the file was read
  BuildFieldReader reader(*this, object, value, kind);
  info->read(component, value.value, reader);
}

void SceneLoader::Finish() {
  ResolveReferences();
  for (GameObject* object : inactive_) object->SetActive(false);
  // The destroy flag is read just before each call, so an object queued for destruction by an
  // earlier OnValidate is skipped too.
  for (Component* component : components_)
    if (!component->gameObject().destroyQueued()) component->OnValidate();
  // Leaves the loader empty for another round of Create and Finish; pending_ was already cleared
  // by ResolveReferences.
  roots_.clear();
  inactive_.clear();
  components_.clear();
}

void SceneLoader::ResolveReferences() {
  for (PendingRef& ref : pending_) {
    std::string problem;
    GameObject* target = PathLookup::Find(ref.path, *ref.from, roots_, world_, problem);
    // With the check off, an absolute path that finds nothing is dropped without an error and its
    // `assign` never runs. One that does find an object is still assigned, and a relative path
    // that fails is still reported.
    if (!target && !checkAbsolute_ && !PathLookup::IsRelative(ref.path)) continue;
    // Two different failures: no object at the path, or an object that `assign` turned down by
    // returning false.
    if (!target)
      ReferenceError(ref, problem);
    else if (!ref.assign(*target))
      ReferenceError(ref, "object '" + ref.path + "' has no " + ref.kind);
  }
  pending_.clear();
}

void SceneLoader::ReferenceError(const PendingRef& ref, std::string message) {
  // A value written in the context file itself already names its place, so only values from other
  // files get the copy's path added.
  if (!contextFile_.empty() && ref.where.file != contextFile_)
    message += " (in copy '" + ObjectPath(*ref.from) + "' of " + contextFile_ + ")";
  errors_.push_back({ref.where.file, ref.where.objectPath, ref.field, std::move(message)});
}

}  // namespace cr
