// Messages of the bounded JSON reader.
#include "engine/serialization/BoundedJson.h"

namespace Engine {

std::string BoundedJson::TooDeepMessage(int maxDepth) {
    return "JSON trop imbrique (plus de " + std::to_string(maxDepth) + " niveaux)";
}

}  // namespace Engine
