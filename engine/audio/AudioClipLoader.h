#pragma once
// Teaches the asset database to load content files of type "AudioClip" (synthesis recipes) as
// AudioClips, so `AssetDatabase::Get().LoadAsync<AudioClip>("audio/click")` works.
//
// It runs by itself before main (whenever the program uses AudioClip), which makes the loader
// permanent: it survives AssetDatabase::Reset. Called again while an engine runs (a test that
// replaced the loader), the registration lasts until that engine goes away.

namespace eng {

void RegisterAudioLoaders();

}  // namespace eng
