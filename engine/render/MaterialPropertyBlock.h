// Per-renderer values that override its shared material without copying it: the creature's tint
// is one block setting both _Color and _BaseColor (and _EmissionColor where it dims a glow),
// applied to every renderer of the model.
#pragma once

#include <glm/glm.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, glm::vec4 color) { _colors.insert_or_assign(std::string(name), color); }
    void SetFloat(std::string_view name, float value) { _floats.insert_or_assign(std::string(name), value); }
    std::optional<glm::vec4> GetColor(std::string_view name) const;
    std::optional<float> GetFloat(std::string_view name) const;
    bool IsEmpty() const noexcept { return _colors.empty() && _floats.empty(); }
    void Clear() noexcept {
        _colors.clear();
        _floats.clear();
    }

    const std::map<std::string, glm::vec4, std::less<>>& Colors() const noexcept { return _colors; }
    const std::map<std::string, float, std::less<>>& Floats() const noexcept { return _floats; }

    // The block a tint needs: _Color and _BaseColor both set to `tint`.
    static MaterialPropertyBlock Tint(glm::vec4 tint);

private:
    std::map<std::string, glm::vec4, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
};

}  // namespace Engine
