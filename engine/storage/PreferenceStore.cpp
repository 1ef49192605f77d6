/*
 * Adds typed access on top of the string store and chooses which store the game gets. Opening
 * tries the data folder and then the SQLite file; a failure at either step is logged and leads to
 * an in-memory store, so the caller gets a usable object.
 */
#include "engine/storage/PreferenceStore.h"

#include <charconv>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/SqlitePreferenceStore.h"

namespace eng {

std::string PreferenceStore::GetString(const std::string& key, const std::string& def) const {
  std::optional<std::string> value = Get(key);
  return value ? std::move(*value) : def;
}

int PreferenceStore::GetInt(const std::string& key, int def) const {
  std::optional<std::string> text = Get(key);
  // Empty text gives the default without a warning, unlike malformed text.
  if (!text || text->empty()) return def;
  int value = 0;
  const char* begin = text->data();
  const char* end = begin + text->size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // The whole text must be consumed: "12px" parses as 12 but stops at the p, and "3000000000" is
  // out of range for a 32-bit int. Both give the default.
  if (ec != std::errc() || ptr != end) {
    Log::Warning("Prefs",
                 "'" + key + "' holds \"" + *text + "\", not an integer; using the default");
    return def;
  }
  return value;
}

bool PreferenceStore::SetInt(const std::string& key, int value) {
  return Set(key, std::to_string(value));
}

std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& dataDir,
                                                     std::string* error) {
  auto fallBack = [&](const std::string& reason) -> std::unique_ptr<PreferenceStore> {
    Log::Error("Prefs", reason + "; preferences are kept in memory for this run only");
    if (error) *error = reason;
    return std::make_unique<MemoryPreferenceStore>();
  };

  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) return fallBack("cannot create data folder " + dataDir.string() + ": " + ec.message());
  if (!std::filesystem::is_directory(dataDir, ec)) {
    return fallBack("data folder " + dataDir.string() + " is not a folder");
  }

  std::string reason;
  std::unique_ptr<SqlitePreferenceStore> store =
      SqlitePreferenceStore::Open(dataDir / kPreferenceFileName, &reason);
  if (!store) return fallBack(reason);
  Log::Info("Prefs",
            store->Path().string() + ": " + std::to_string(store->Keys().size()) + " keys");
  // An empty error tells the caller that the SQLite store was opened, not the fallback.
  if (error) error->clear();
  return store;
}

}  // namespace eng
