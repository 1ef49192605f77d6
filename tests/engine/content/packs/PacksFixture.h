#pragma once
// A headless engine, a scratch folder with a copy of the fixture remote folder (tests break it
// at will) and a data folder, and a ContentPacks over them with a small per-frame budget.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/packs/ContentPacks.h"
#include "engine/content/packs/PackManifest.h"
#include "tests/engine/content/packs/PacksTestSupport.h"
#include "tests/support/Harness.h"

namespace packs_test {

class PacksFixture : public ::testing::Test {
 public:
  static constexpr int64_t kSlowBudget = 256;

  void SetUp() override {
    ASSERT_FALSE(tmp.Path().empty());
    remote = tmp.Path() / "remote";
    dataDir = tmp.Path() / "data";
    fs::copy(FixtureDir() / "remote", remote, fs::copy_options::recursive);
    manifestFile = FixtureDir() / "manifest.json";
    packs = MakePacks();
  }

  std::unique_ptr<eng::ContentPacks> MakePacks() const {
    eng::ContentPacksConfig config;
    config.manifestFile = manifestFile;
    config.remoteDir = remote;
    config.dataDir = dataDir;
    config.bytesPerFrame = kSlowBudget;
    return std::make_unique<eng::ContentPacks>(config);
  }

  fs::path Cache() const { return dataDir / "content-cache"; }
  fs::path CachedFile(const std::string& relative) const { return Cache() / "files" / relative; }

  bool Init(eng::ContentPacks& p) {
    std::optional<bool> result;
    p.Initialize([&](bool ok) { result = ok; });
    h.StepUntil([&] { return result.has_value(); }, 10);
    return result.value_or(false);
  }
  bool Init() { return Init(*packs); }

  struct Download {
    std::optional<bool> ok;
    std::vector<float> fractions;
    int frames = 0;  // frames stepped until it completed
  };
  Download Fetch(const std::string& key, int maxFrames = 10000) {
    Download d;
    packs->DownloadDependencies(
        key, [&d](float f) { d.fractions.push_back(f); }, [&d](bool ok) { d.ok = ok; });
    while (!d.ok && d.frames < maxFrames) {
      h.Step();
      ++d.frames;
    }
    return d;
  }

  int64_t SizeOf(const std::vector<std::string>& keys) {
    std::optional<int64_t> bytes;
    packs->GetDownloadSize(keys, [&](int64_t b) { bytes = b; });
    h.StepUntil([&] { return bytes.has_value(); }, 10);
    return bytes.value_or(-2);
  }

  // What the manifest advertises for these keys, each counted once.
  int64_t Advertised(const std::vector<std::string>& keys) const {
    int64_t total = 0;
    for (const std::string& k : keys)
      if (const eng::PackEntry* e = packs->Manifest()->Find(k)) total += e->size;
    return total;
  }

  test::Harness h;
  test::LogCapture logs;
  TempDir tmp;
  fs::path remote;
  fs::path dataDir;
  fs::path manifestFile;
  std::unique_ptr<eng::ContentPacks> packs;  // last: destroyed before the engine
};

}  // namespace packs_test
