#pragma once

#include <string>
#include <vector>

#include "game/content/IResource.h"

namespace game {

// A node of the category tree the category selection walks: a category (a leaf) or a subcategory.
class ICategory : public IResource {
 public:
  virtual int Length() const = 0;
  virtual int CompletedLength() const = 0;
  virtual std::string LocalizedName() const = 0;
  virtual bool IsComplete() const = 0;
  virtual bool IsUnlocked() const = 0;
  // Views into the node; valid while the node is neither changed nor destroyed.
  virtual std::vector<const ICategory*> Children() const = 0;

 protected:
  ICategory() = default;
  ICategory(const ICategory&) = default;
  ICategory(ICategory&&) = default;
  ICategory& operator=(const ICategory&) = default;
  ICategory& operator=(ICategory&&) = default;
};

}  // namespace game
