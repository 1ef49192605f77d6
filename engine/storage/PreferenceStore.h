#pragma once
// Key-value preferences: string keys to string values, with no delete. Integer preferences
// share the store under their own keys as decimal text.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual bool HasKey(const std::string& key) const = 0;
  virtual std::optional<std::string> Get(const std::string& key) const = 0;
  // Writes through at once. False when the write failed (the failure is logged); the old value
  // then stays in place.
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  // Every key, sorted.
  virtual std::vector<std::string> Keys() const = 0;
  // A good moment to fold the write-ahead log back into the file (pause, scene change, quit).
  // Never blocks the caller.
  virtual void Checkpoint() {}
  // False for stores that forget everything when the process ends.
  virtual bool IsPersistent() const = 0;

  std::string GetString(const std::string& key, const std::string& def = {}) const;
  // `def` when the key is missing or its text is not a whole decimal int.
  int GetInt(const std::string& key, int def = 0) const;
  bool SetInt(const std::string& key, int value);
};

// Opens (or creates) `<dataDir>/prefs.db`. When the folder or the file cannot be used (cannot
// be created, not a database, fails its check, unreadable table) the reason is logged and
// written to `error`, and an in-memory store is returned so the game keeps running. A bad file
// is never overwritten, truncated or deleted.
std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& dataDir,
                                                     std::string* error = nullptr);

inline constexpr const char* kPreferenceFileName = "prefs.db";

}  // namespace eng
