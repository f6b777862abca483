#include "platform/core/scene_loader.h"

#include "platform/core/content_path_lookup.h"

namespace cr {

/// Reads one field of a component being built: names are looked up at once, object references
/// are queued until the whole scene or copy exists. The field's full name ("Kind.field") is only
/// spelled out for an error or a queued reference, so reading plain values allocates nothing.
class SceneLoader::BuildFieldReader final : public FieldReader {
 public:
  BuildFieldReader(SceneLoader& loader, GameObject& object, const FieldValue& value, const ComponentKind& kind)
      : loader_(loader), object_(object), value_(value), kind_(kind) {}

  void Error(std::string message) override {
    loader_.errors_.push_back({value_.where.file, value_.where.objectPath, FieldName(), std::move(message)});
  }
  const Prefab* FindPrefab(std::string_view name) override {
    return loader_.lookups_.prefab ? loader_.lookups_.prefab(name) : nullptr;
  }
  const Material* FindMaterial(std::string_view name) override {
    return loader_.lookups_.assets ? loader_.lookups_.assets->FindMaterial(name) : nullptr;
  }
  const Sprite* FindSprite(std::string_view name) override {
    return loader_.lookups_.assets ? loader_.lookups_.assets->FindSprite(name) : nullptr;
  }
  void ResolveObjectLater(std::string path, std::function<void(GameObject&)> assign) override {
    ResolveComponentLater(std::move(path), "", [assign = std::move(assign)](GameObject& o) {
      assign(o);
      return true;
    });
  }
  void ResolveComponentLater(std::string path, std::string kind, std::function<bool(GameObject&)> assign) override {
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

GameObject& SceneLoader::Create(const ObjectDesc& desc, GameObject* parent) {
  GameObject& object = world_.CreateObject(desc.name, parent);
  if (!parent) roots_.push_back(&object);
  if (desc.tag) object.SetTag(*desc.tag);
  if (desc.position) object.SetLocalPosition(*desc.position);
  if (desc.rotation) object.SetLocalRotation(*desc.rotation);
  if (desc.scale) object.SetLocalScale(*desc.scale);
  if (desc.survive.value_or(false) && !parent) world_.DontDestroyOnLoad(object);
  if (!desc.active.value_or(true)) inactive_.push_back(&object);
  for (const ComponentDesc& component : desc.components) AddComponent(component, object);
  for (const ObjectDesc& child : desc.children) Create(child, &object);
  return object;
}

void SceneLoader::AddComponent(const ComponentDesc& desc, GameObject& object) {
  Component& component = object.AddComponent(desc.kind->create());
  components_.push_back(&component);
  for (const FieldValue& value : desc.fields) {
    const FieldInfo* info = desc.kind->FindField(value.name);
    if (!info) continue;  // reported when the file was read
    BuildFieldReader reader(*this, object, value, *desc.kind);
    info->read(component, value.value, reader);
  }
}

void SceneLoader::Finish() {
  ResolveReferences();
  for (GameObject* object : inactive_) object->SetActive(false);
  for (Component* component : components_)
    if (!component->gameObject().destroyQueued()) component->OnValidate();
  roots_.clear();
  inactive_.clear();
  components_.clear();
}

void SceneLoader::ResolveReferences() {
  for (PendingRef& ref : pending_) {
    std::string problem;
    GameObject* target = PathLookup::Find(ref.path, *ref.from, roots_, world_, problem);
    if (!target && !checkAbsolute_ && !PathLookup::IsRelative(ref.path)) continue;
    if (!target)
      ReferenceError(ref, problem);
    else if (!ref.assign(*target))
      ReferenceError(ref, "object '" + ref.path + "' has no " + ref.kind);
  }
  pending_.clear();
}

void SceneLoader::ReferenceError(const PendingRef& ref, std::string message) {
  if (!contextFile_.empty() && ref.where.file != contextFile_)
    message += " (in copy '" + ObjectPath(*ref.from) + "' of " + contextFile_ + ")";
  errors_.push_back({ref.where.file, ref.where.objectPath, ref.field, std::move(message)});
}

}  // namespace cr
