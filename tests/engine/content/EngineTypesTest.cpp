/*
 * Checks that types handed over through registration hooks can be found by name, with their fields
 * and component flag. The table looks up types the engine provides, while the later tests wrap
 * local register functions in EngineTypesHook objects to try awkward moments and orders of
 * registration.
 */
#include "engine/content/EngineTypes.h"

#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "engine/content/Reflection.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

// Each engine folder hands its components over through its own hook; content names none of them.
struct FolderTypeCase {
  const char* name;
  const char* type;
  // May belong to a base type, since FindField also finds inherited fields.
  const char* field;
  bool component;
};

class EngineFolderTypesTest : public ::testing::TestWithParam<FolderTypeCase> {};

TEST_P(EngineFolderTypesTest, IsRegisteredByNameWithItsFields) {
  const FolderTypeCase& c = GetParam();
  const eng::TypeInfo* info = eng::TypeRegistry::FindByName(c.type);
  ASSERT_NE(info, nullptr);
  EXPECT_NE(info->FindField(c.field), nullptr);
  EXPECT_EQ(info->IsComponent(), c.component);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, EngineFolderTypesTest,
    ::testing::Values(
        FolderTypeCase{"ContentAssetList", "AssetList", "assets", false},
        FolderTypeCase{"RenderRenderer", "Renderer", "sortingLayer", false},
        FolderTypeCase{"RenderSpriteRendererWithItsBase", "SpriteRenderer", "sortingOrder", true},
        FolderTypeCase{"RenderTextRenderer", "TextRenderer", "alignment", true},
        FolderTypeCase{"RenderCamera", "Camera", "orthographicSize", true},
        FolderTypeCase{"AudioAudioSource", "AudioSource", "volume", true},
        FolderTypeCase{"AnimSkeletonWithTheRenderBase", "SkeletonAnimation", "sortingOrder", true},
        FolderTypeCase{"AnimClippedSpriteWithTheSpriteBase", "ClippedSprite", "sprite", true},
        FolderTypeCase{"CanvasRectTransform", "RectTransform", "pivot", true},
        FolderTypeCase{"CanvasImageWithTheGraphicBase", "Image", "raycastTarget", true},
        FolderTypeCase{"CanvasButtonWithTheSelectableBase", "Button", "interactable", true},
        FolderTypeCase{"CanvasMaterial", "Material", "effect", false}),
    test::RowName());

// Base and derived type have one field each, so a test can tell an inherited field from an own
// one.
struct HookBase {
  int shared = 0;
};
struct HookDerived : HookBase {
  int own = 0;
};
struct LateHookType {
  int value = 0;
};

// Names HookBase as its base even when that type has not been registered yet.
void RegisterHookDerived() {
  eng::RegisterType<HookDerived>("HookDerived", [](eng::TypeBuilder<HookDerived>& t) {
    t.Base<HookBase>();
    t.Field("own", &HookDerived::own);
  });
}
void RegisterHookBase() {
  eng::RegisterType<HookBase>(
      "HookBase", [](eng::TypeBuilder<HookBase>& t) { t.Field("shared", &HookBase::shared); });
}
void RegisterLateHookType() {
  eng::RegisterType<LateHookType>("LateHookType", [](eng::TypeBuilder<LateHookType>& t) {
    t.Field("value", &LateHookType::value);
  });
}

TEST(EngineTypesHook, HandedOverAfterTheFirstLookupRunsAtOnce) {
  test::Harness h;
  // This lookup has to come before the hook is made, because the test is about a hook that arrives
  // after the registry has been used.
  ASSERT_NE(eng::TypeRegistry::FindByName("Camera"), nullptr);
  eng::detail::EngineTypesHook hook(&RegisterLateHookType);
  const eng::TypeInfo* info = eng::TypeRegistry::FindByName("LateHookType");
  ASSERT_NE(info, nullptr);
  EXPECT_NE(info->FindField("value"), nullptr);
}

TEST(EngineTypesHook, ABaseFromAHookThatRunsLaterIsFoundAtUseWithoutAnError) {
  test::Harness h;
  test::LogCapture log;
  // The derived type is handed over first on purpose; swapping these two lines would leave nothing
  // to test.
  eng::detail::EngineTypesHook derived(&RegisterHookDerived);
  eng::detail::EngineTypesHook base(&RegisterHookBase);
  // Checked before the lookup, so it covers the hand-over of both hooks.
  EXPECT_FALSE(log.Contains("not reflected"));
  const eng::TypeInfo* info = eng::TypeRegistry::FindByName("HookDerived");
  ASSERT_NE(info, nullptr);
  // The link to the base holds by the time the type is used, and brings the inherited field with
  // it.
  EXPECT_TRUE(info->IsA(typeid(HookBase)));
  EXPECT_NE(info->FindField("shared"), nullptr);
  EXPECT_NE(info->FindField("own"), nullptr);
}

}  // namespace
