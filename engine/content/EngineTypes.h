#pragma once
// Each engine folder describes its own components and enums for content in a function of its
// own and hands it over here; engine/content knows none of them.
//
//   // engine/render/RenderTypes.cpp
//   void RegisterRenderTypes() {
//     eng::RegisterType<Camera>("Camera", [](eng::TypeBuilder<Camera>& t) { ... });
//   }
//   ENG_ENGINE_TYPES(RegisterRenderTypes);
//
// The functions run once, together, on the first lookup of any type; what they register is
// permanent. They run in no fixed order: a base that another folder registers is found when it
// is used. The file is kept by the whole-archive link, and its hook is made ahead of ordinary
// static initialisers, so a game type registered statically already finds the engine's.

namespace eng::detail {

struct EngineTypesHook {
  explicit EngineTypesHook(void (*registerTypes)());
};

}  // namespace eng::detail

// At most one per file, at namespace scope.
#define ENG_ENGINE_TYPES(registerTypes)                        \
  static const ::eng::detail::EngineTypesHook kEngineTypesHook \
      __attribute__((init_priority(1000))) (&registerTypes)
