/*
 * Follows a sprite sheet request from the static SpriteAtlasRequests, through an enabled
 * AtlasLoader component, to the caller's callback. While the sheet is loading, callbacks queue and
 * run during an engine step; once it is loaded they run inside the request itself. The recording
 * callbacks note both their name and the sheet they got, so the cases can compare order and result
 * after each step.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteSheet.h"
#include "foundation/content/AtlasLoader.h"
#include "foundation/content/SpriteAtlasRequests.h"
#include "tests/foundation/content/ContentTestTypes.h"

namespace ctest {
namespace {

using ropefall::AtlasLoader;
using ropefall::SpriteAtlasRequests;

// The sheets come from the game's content/sprites/ (the renderer's folder).
constexpr const char* kAtlas = "placeholder";

class AtlasLoaderTest : public ContentTest {
 protected:
  // Member initialisers of this class run after the ContentTest constructor, so the engine exists
  // and the statics are already reset when the loader is created.
  AtlasLoader* loader = eng::GameObject::Create("AtlasLoader")->AddComponent<AtlasLoader>();
  std::vector<std::string> calls;
  std::vector<const eng::SpriteSheet*> atlases;
  // Each call appends to both vectors, so calls[i] and atlases[i] describe the same answer. The
  // callback captures this and must not outlive the fixture.
  SpriteAtlasRequests::AtlasCallback Record(std::string name) {
    return [this, name](const eng::SpriteSheet* atlas) {
      calls.push_back(name);
      atlases.push_back(atlas);
    };
  }
};

TEST_F(AtlasLoaderTest, RequestsBeforeTheLoadWaitInOrderAndLaterOnesAreAnsweredAtOnce) {
  ASSERT_TRUE(SpriteAtlasRequests::Request(kAtlas, Record("first")));
  ASSERT_TRUE(SpriteAtlasRequests::Request(kAtlas, Record("second")));
  // A request made directly on the loader joins the same queue as those made through the static
  // entry point, hence three waiting behind one operation.
  loader->RequestAtlas(kAtlas, Record("third"));
  const ropefall::CacheAtlasRequestOperation* op = loader->Operation(kAtlas);
  ASSERT_NE(op, nullptr);
  EXPECT_TRUE(op->IsLoadStarted());
  EXPECT_EQ(op->QueuedCount(), 3u) << "one load, three waiting requests";
  EXPECT_TRUE(calls.empty()) << "never inside the request";

  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
  ASSERT_NE(op->Atlas(), nullptr);
  EXPECT_EQ(op->Atlas()->Name(), kAtlas);
  for (const eng::SpriteSheet* atlas : atlases) EXPECT_EQ(atlas, op->Atlas());

  SpriteAtlasRequests::Request(kAtlas, Record("fourth"));
  EXPECT_EQ(calls.size(), 4u) << "answered at once once loaded";
  EXPECT_EQ(atlases.back(), op->Atlas());
  EXPECT_EQ(loader->Operation(kAtlas), op);
}

TEST_F(AtlasLoaderTest, AnAtlasThatCannotLoadIsAnsweredWithNull) {
  SpriteAtlasRequests::Request("no_such_sheet", Record("missing"));
  h.Step();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(atlases[0], nullptr);
}

TEST_F(AtlasLoaderTest, OnlyAnEnabledLoaderAnswers) {
  EXPECT_TRUE(SpriteAtlasRequests::HasHandler());
  loader->SetEnabled(false);
  EXPECT_FALSE(SpriteAtlasRequests::HasHandler());
  // With no handler the request returns false and its callback is dropped, not kept for later: the
  // step below runs nothing, and enabling the loader again brings back no "refused" answer.
  EXPECT_FALSE(SpriteAtlasRequests::Request(kAtlas, Record("refused")));
  h.Step();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "no loader answers"), 1);

  loader->SetEnabled(true);
  EXPECT_TRUE(SpriteAtlasRequests::Request(kAtlas, Record("answered")));
  h.Step();
  EXPECT_EQ(calls, std::vector<std::string>{"answered"});
}

TEST_F(AtlasLoaderTest, ALoaderThatGoesAwayStopsAnswering) {
  SpriteAtlasRequests::Request(kAtlas, Record("pending"));
  eng::Destroy(loader->GetGameObject());
  EXPECT_FALSE(SpriteAtlasRequests::Request(kAtlas, Record("after"))) << "refused at once";
  h.Step(2);  // its pending load may answer or not, but never reaches freed memory
  EXPECT_FALSE(SpriteAtlasRequests::HasHandler());
  EXPECT_LE(calls.size(), 1u);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "after"), 0);
}

}  // namespace
}  // namespace ctest
