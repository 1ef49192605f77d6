/*
 * Registers the loader that renders a sound recipe into a clip, or reports why it could not.
 */
#include "engine/audio/AudioClipLoader.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/content/AssetDatabase.h"

#include <string>
#include <vector>

namespace eng {

void RegisterAudioLoaders() {
  AssetDatabase::Get().RegisterLoader(SoundRecipe::kType, [](const AssetSource& source) {
    std::vector<std::string> errors;
    // The database names the file in front of every message.
    std::shared_ptr<AudioClip> clip = RenderRecipe(source.data, source.id, "", &errors);
    // Errors are looked at only when no clip came back.
    if (clip) return LoadResult::Ok(std::move(clip));
    LoadResult result = LoadResult::Fail(errors.empty() ? "not a sound recipe" : errors.back());
    // The last error is already the failure reason, so only those before it become problems.
    if (!errors.empty()) result.problems.assign(errors.begin(), errors.end() - 1);
    return result;
  });
}

}  // namespace eng
