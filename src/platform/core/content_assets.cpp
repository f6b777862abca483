/*
 * Turns parsed materials and sprites files into assets in an AssetLibrary. Both loaders pass
 * LoadNamed two callbacks: readKey stores one value in the asset, and add puts the finished asset
 * in the library or reports its name as taken. Problems are collected in the error list and
 * loading goes on with the next key or entry.
 */
#include "platform/core/content_assets.h"

#include "platform/core/content_field_reader.h"
#include "platform/core/content_suggest.h"

namespace cr {

namespace {

const EnumNames<Pattern> kPatterns = {{"Plain", Pattern::Plain},
                                      {"Spotted", Pattern::Spotted},
                                      {"Patterned", Pattern::Patterned},
                                      {"FlagStripes", Pattern::FlagStripes},
                                      {"Rainbow", Pattern::Rainbow}};

// Reads every named entry of `j` into an Asset; `readKey` returns false for a key it does not know.
template <class Asset, class ReadKey, class Add>
void LoadNamed(const nlohmann::json& j, const std::string& file, const std::vector<std::string>& keys,
               std::vector<ContentError>& errors, ReadKey readKey, Add add) {
  // Empty lookups, so a name lookup made through these readers finds nothing. It is declared
  // outside the loops because each reader keeps a reference to it.
  const ContentLookups none;
  if (!j.is_object()) {
    errors.push_back({file, "", "", "expected an object of named entries, got " + DescribeJson(j)});
    return;
  }
  for (const auto& [name, entry] : j.items()) {
    if (!entry.is_object()) {
      errors.push_back({file, name, "", "expected an object, got " + DescribeJson(entry)});
      continue;
    }
    Asset asset;
    asset.name = name;
    for (const auto& [key, value] : entry.items()) {
      // A new reader for each key, so that an error carries both the entry's name and the key it
      // came from.
      ContentFieldReader reader(errors, {file, name}, key, none);
      // readKey decides what is known, while keys only feeds the suggestion. A new key has to be
      // added in both places.
      if (!readKey(asset, key, value, reader)) reader.Error("unknown key '" + key + "'" + SuggestName(key, keys));
    }
    // Reached even when some keys were bad, so the asset still exists under its name for whatever
    // refers to it.
    add(std::move(asset));
  }
}

}  // namespace

void ContentAssets::LoadMaterials(const nlohmann::json& j, const std::string& file, AssetLibrary& assets,
                                  std::vector<ContentError>& errors) {
  auto readKey = [](Material& m, const std::string& key, const nlohmann::json& value, FieldReader& reader) {
    if (key == "color")
      FieldCodec<Color>::Read(value, m.color, reader);
    else if (key == "secondary")
      FieldCodec<Color>::Read(value, m.secondary, reader);
    else if (key == "pattern")
      ReadEnum(value, m.pattern, kPatterns, reader);
    else
      return false;
    return true;
  };
  auto add = [&](Material m) {
    // The asset already in the library wins and the new one is dropped. It may have been there
    // before loading began, for example when CheckContent's setUpWorld added it.
    if (assets.FindMaterial(m.name))
      errors.push_back({file, m.name, "", "material '" + m.name + "' is loaded already"});
    else
      assets.AddMaterial(std::move(m));
  };
  LoadNamed<Material>(j, file, {"color", "pattern", "secondary"}, errors, readKey, add);
}

void ContentAssets::LoadSprites(const nlohmann::json& j, const std::string& file, AssetLibrary& assets,
                                std::vector<ContentError>& errors) {
  // Returning false makes LoadNamed report the key as unknown. A known key with a bad value still
  // returns true, as the codec reports that through the reader.
  auto readKey = [](Sprite& s, const std::string& key, const nlohmann::json& value, FieldReader& reader) {
    if (key == "color")
      FieldCodec<Color>::Read(value, s.color, reader);
    else if (key == "shape")
      FieldCodec<std::string>::Read(value, s.shape, reader);
    else
      return false;
    return true;
  };
  auto add = [&](Sprite s) {
    if (assets.FindSprite(s.name))
      errors.push_back({file, s.name, "", "sprite '" + s.name + "' is loaded already"});
    else
      assets.AddSprite(std::move(s));
  };
  LoadNamed<Sprite>(j, file, {"color", "shape"}, errors, readKey, add);
}

}  // namespace cr
