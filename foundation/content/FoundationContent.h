#pragma once
// The content side of the foundation: the audio manager, the start-up data list, the atlas and
// scene loaders and the AudioType names register with the engine's type registry from their own
// .cpp files. A static library only links what a program uses, so whatever loads the main scene
// (or checks content) calls this once; it also registers the engine's AudioSource for scenes
// when the engine does not.

namespace ropefall {

// Returns how many of these types are registered by name (5: AudioManager, AtlasLoader,
// SceneLoader, DataAssetHolder, AudioSource).
int RegisterFoundationContentTypes();

}  // namespace ropefall
