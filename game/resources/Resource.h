#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The kinds of asset a descriptor can ask a loader for.
enum class AssetType { Sprite, GameSettings, LoadingSettings, LocalizationData };

// How the web content store carries a descriptor's assets: configuration and language assets as one
// bundle per folder, pictures as single files.
enum class StoreKind { Other, Details, Content };

// Locates assets: a folder path from the root of the resource tree and the asset names in it.
// A loader fills the payload, one entry per name, an empty entry for an asset it could not load.
class ResourceBase {
 public:
  virtual ~ResourceBase() = default;

  std::vector<std::string> path;
  std::vector<std::string> names;
  std::optional<std::string> extension;  // picture extension in the web content store

  virtual AssetType unityObjectType() const = 0;
  virtual StoreKind storeKind() const { return StoreKind::Other; }
  // Pictures that only the screens showing them keep alive (a level's pictures, one set of many),
  // so a long session does not pile them up. The rest is few and stays cached.
  virtual bool cachedWhileUsed() const { return false; }
  // Appends the loaded asset when it is of the descriptor's type, an empty entry otherwise.
  virtual void AppendPayload(const std::any& asset) = 0;
  virtual size_t PayloadCount() const = 0;
  virtual void ClearPayload() = 0;

  std::string Folder() const;
};

template <class T>
class Resource : public ResourceBase {
 public:
  using Asset = T;

  std::vector<std::shared_ptr<T>> payload;

  std::shared_ptr<T> GetFirst() const { return payload.empty() ? nullptr : payload.front(); }
  const std::vector<std::shared_ptr<T>>& GetAll() const { return payload; }

  void AppendPayload(const std::any& asset) override {
    const auto* typed = std::any_cast<std::shared_ptr<T>>(&asset);
    payload.push_back(typed ? *typed : nullptr);
  }
  size_t PayloadCount() const override { return payload.size(); }
  void ClearPayload() override { payload.clear(); }
};

}  // namespace game
