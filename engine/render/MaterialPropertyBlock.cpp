// Per-renderer overrides of material values.
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {

// Looks overrides up by name; an empty optional means "not overridden", so a stored 0 or black
// still counts. The maps compare with std::less<>, so a string_view is matched without building a
// std::string.
std::optional<glm::vec4> MaterialPropertyBlock::GetColor(std::string_view name) const {
    const auto found = _colors.find(name);
    if (found == _colors.end()) return std::nullopt;
    return found->second;
}

std::optional<float> MaterialPropertyBlock::GetFloat(std::string_view name) const {
    const auto found = _floats.find(name);
    if (found == _floats.end()) return std::nullopt;
    return found->second;
}

MaterialPropertyBlock MaterialPropertyBlock::Tint(glm::vec4 tint) {
    MaterialPropertyBlock block;
    block.SetColor("_Color", tint);
    block.SetColor("_BaseColor", tint);
    return block;
}

}  // namespace Engine
