// Where the platform the game was built for keeps the files it ships with. The choice belongs to
// the platform's backend: each of engine/backend/desktop and engine/backend/android defines it,
// and the build compiles the one of its target into the engine.
#pragma once

#include "engine/assets/AssetSource.h"

namespace Engine {

// The platform's own source of shipped files, which AssetSource::Current() returns until the game
// or a test sets another: on Android the application's package (the APK's assets); on the desktop
// the first "assets" folder holding CreatureConfig.json beside the executable or above it, else
// the build's own assets folder. Called once, on the first Current().
AssetSource PlatformAssetSource();

}  // namespace Engine
