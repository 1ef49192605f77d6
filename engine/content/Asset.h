#pragma once
// Base of everything the asset database hands out. An asset is shared: one instance per id, owned
// by the database and by whoever holds its shared_ptr; nothing copies an asset.

#include <string>

namespace eng {

class Asset {
 public:
  virtual ~Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  // The asset's id: its path under the content root without extension ("audio/click").
  // Empty for assets built by hand (tests, tools).
  const std::string& Id() const { return _id; }

 protected:
  Asset() = default;

 private:
  friend class AssetDatabase;
  std::string _id;
};

}  // namespace eng
