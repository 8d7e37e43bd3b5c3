// The phone's shipped files: the APK's assets, which SDL reads by relative path.
#include "engine/assets/PlatformAssetSource.h"

namespace Engine {

AssetSource PlatformAssetSource() { return AssetSource::Package(); }

}  // namespace Engine
