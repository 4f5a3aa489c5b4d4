/*
 * Describes where each kind of asset lives in the store and which record or sprite type it
 * becomes. Constructors add fixed folders to path from the base class outwards, and fixed names
 * are set there too. Descriptors for a content object get the rest from SetResourceObject, which
 * must run before the load. The resource managers then read path, names, storeKind and
 * unityObjectType to find and convert the files.
 */
#pragma once

#include "engine/gfx/Sprite.h"
#include "game/content/IResource.h"
#include "game/content/LocalizationData.h"
#include "game/core/GameSettings.h"
#include "game/core/LoadingSettings.h"
#include "game/resources/Resource.h"

namespace game {

// Descriptors bound to a content object before loading.
class IResourceWithObject {
 public:
  virtual ~IResourceWithObject() = default;
  virtual void SetResourceObject(const IResource& resObj) = 0;
};

// The general template has no definition, so a descriptor for a type without a specialization
// below fails to link instead of loading as the wrong type.
template <class T>
AssetType AssetTypeOf();
template <>
inline AssetType AssetTypeOf<engine::gfx::Sprite>() { return AssetType::Sprite; }
template <>
inline AssetType AssetTypeOf<GameSettings>() { return AssetType::GameSettings; }
template <>
inline AssetType AssetTypeOf<LoadingSettings>() { return AssetType::LoadingSettings; }
template <>
inline AssetType AssetTypeOf<LocalizationData>() { return AssetType::LocalizationData; }

template <class T>
class DetailsResource : public Resource<T> {
 public:
  // The base is a dependent template class, so its members are reached only through this->.
  DetailsResource() { this->path.push_back("details"); }
  AssetType unityObjectType() const override { return AssetTypeOf<T>(); }
  StoreKind storeKind() const override { return StoreKind::Details; }
};

template <class T>
class SettingsResource : public DetailsResource<T> {
 public:
  // The base constructor has already run, so path now reads details, settings.
  SettingsResource() { this->path.push_back("settings"); }
};

class GameSettingsResource : public SettingsResource<GameSettings> {
 public:
  GameSettingsResource() { names = {"Game"}; }
};

class LoadingSettingsResource : public SettingsResource<LoadingSettings> {
 public:
  LoadingSettingsResource() { names = {"Loading"}; }
};

class LocalizationDataResource : public DetailsResource<LocalizationData>, public IResourceWithObject {
 public:
  LocalizationDataResource() { path.push_back("localizations"); }
  // The object's name replaces names and leaves path alone, so binding again simply selects
  // another language.
  void SetResourceObject(const IResource& resObj) override { names = {resObj.Name()}; }
};

class LocalizationIconResource : public DetailsResource<engine::gfx::Sprite>, public IResourceWithObject {
 public:
  LocalizationIconResource() { path.push_back("flags"); }
  void SetResourceObject(const IResource& resObj) override { names = {resObj.Name()}; }
};

// Pictures under content/: the picture extension comes from the loading settings once the game runs.
class ContentResource : public Resource<engine::gfx::Sprite>, public IResourceWithObject {
 public:
  ContentResource();
  AssetType unityObjectType() const override { return AssetType::Sprite; }
  StoreKind storeKind() const override { return StoreKind::Content; }
  void SetResourceObject(const IResource& resObj) override {
    // Parents are appended to path, not assigned. Bind a descriptor to one object only, since a
    // second call would add further folders behind the first ones.
    for (const auto& parent : resObj.Parents()) path.push_back(parent);
  }
};

class ContentIconResource : public ContentResource {
 public:
  ContentIconResource() { names = {"icon"}; }
  void SetResourceObject(const IResource& resObj) override {
    ContentResource::SetResourceObject(resObj);
    // An object "owl" with the parents "animals" and "birds" adds animals/birds/owl to path, and
    // the file name stays "icon".
    path.push_back(resObj.Name());
  }
};

// The soft pattern drawn behind a subcategory's screens, kept in the subcategory's folder: a
// category finds it in the folder above its own, a subcategory in its own.
class SubCategoryBackgroundResource : public ContentResource {
 public:
  SubCategoryBackgroundResource() { names = {"background"}; }
  void SetResourceObject(const IResource& resObj) override {
    const std::vector<std::string> parents = resObj.Parents();
    // Only one folder is added, so the base version, which appends all parents, is not called.
    // With the parents "animals" and "birds" this is "animals"; an object without parents uses its
    // own name.
    path.push_back(parents.empty() ? resObj.Name() : parents.front());
  }
};

class LevelImagesResource : public ContentResource {
 public:
  // Level pictures are held in the cache only while in use, unlike the other descriptors here,
  // which do not override this.
  bool cachedWhileUsed() const override { return true; }
  void SetResourceObject(const IResource& resObj) override {
    ContentResource::SetResourceObject(resObj);
    const std::string name = resObj.Name();
    names = {name};
    // A level "lake" in this mode asks for lake, lake_2, lake_3 and lake_4, in that order; other
    // modes ask for lake alone.
    if (resObj.GameType() == GameMode::FourImages) names = {name, name + "_2", name + "_3", name + "_4"};
  }
};

}  // namespace game
