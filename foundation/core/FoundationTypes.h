#pragma once
// The foundation's scene components register their names and fields with the engine's type
// registry from static initialisers in their own .cpp files, so scenes and prefabs in content/
// can name them ("ObjectFinder", "Executors", ...). A static library only links the files a
// program uses; calling this once (at start-up, or in a test) links every one of them.

namespace ropefall {

// Returns how many of the foundation's scene component types are registered by name.
int RegisterFoundationTypes();

}  // namespace ropefall
