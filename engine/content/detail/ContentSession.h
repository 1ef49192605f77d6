#pragma once
// The content layer's state that lives as long as one engine: the database's assets, the types,
// enums and loaders registered while that engine ran, and the content scenes registered with its
// SceneManager.

namespace eng::detail {

// Drops all of it; runs when the bound engine goes away, and for AssetDatabase::Reset and
// TypeRegistry::Reset.
void ResetContentSession();
// The database was bound to a new engine, or its content root changed: register the scenes
// under <root>/scenes/ with the current SceneManager.
void OnContentBound();
void OnContentRootChanged();

// Parts of the reset that live with their owners.
void ResetValidatorFolders();

}  // namespace eng::detail
