// Materials: a shader kind with its default properties, and named values on top.
#include "engine/render/Material.h"

#include "engine/render/SkyFace.h"

#include <atomic>

namespace Engine {

namespace {

// Keeps named properties in three maps, one per value type, and stamps the material with a number
// from one counter shared by the whole process. Construction, copying, a shader switch and the
// property setters each draw a new number. AddDefaults fills in what a shader kind expects, and
// the getters fall back to a given value, or null for a texture, when a name is missing.
std::uint64_t NextRevision() noexcept {
    static std::atomic<std::uint64_t> revision{0};
    // The first number handed out is 1. Relaxed order is enough, as threads need only distinct
    // numbers; the counter does not guard the maps.
    return revision.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

Material::Material(ShaderKind shader, std::string name)
    : _name(std::move(name)), _shader(shader), _revision(NextRevision()) {
    AddDefaults();
}

// The maps are copied but the textures are shared: both materials point to the same Texture
// objects.
Material::Material(const Material& other)
    : _name(other._name),
      _shader(other._shader),
      _floats(other._floats),
      _colors(other._colors),
      _textures(other._textures),
      _revision(NextRevision()) {}

Material& Material::operator=(const Material& other) {
    _name = other._name;
    _shader = other._shader;
    _floats = other._floats;
    _colors = other._colors;
    _textures = other._textures;
    _revision = NextRevision();
    return *this;
}

void Material::SetShader(ShaderKind shader) {
    _shader = shader;
    AddDefaults();
    _revision = NextRevision();
}

void Material::AddDefaults() {
    // An existing name is left alone: a Lit material with a red _Color is still red after a switch
    // to Unlit.
    auto color = [this](const char* name, glm::vec4 value) { _colors.try_emplace(name, value); };
    auto number = [this](const char* name, float value) { _floats.try_emplace(name, value); };
    // The null entry makes HasTexture true while GetTexture still returns null.
    auto texture = [this](const std::string& name) { _textures.try_emplace(name, nullptr); };
    switch (_shader) {
        case ShaderKind::Lit:
            color("_Color", glm::vec4(1.0f));
            number("_Smoothness", 0.2f);
            color("_EmissionColor", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
            texture("_MainTex");
            break;
        case ShaderKind::Unlit:
        case ShaderKind::Interface:
            color("_Color", glm::vec4(1.0f));
            texture("_MainTex");
            break;
        case ShaderKind::BlendedSky:
            for (SkyFace face : AllSkyFaces) texture(SkyTextureProperty(face, SkySlot::Second));
            number("_Blend", 0.0f);
            // A blended sky also needs the first six faces and the tint, exposure and rotation
            // below.
            [[fallthrough]];
        case ShaderKind::Sky:
            for (SkyFace face : AllSkyFaces) texture(SkyTextureProperty(face, SkySlot::First));
            color("_Tint", glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));
            number("_Exposure", 1.0f);
            number("_Rotation", 0.0f);
            break;
    }
}

// The maps are independent, so one name may be in several: a float set as _Color leaves the colour
// _Color as it was.
bool Material::HasProperty(std::string_view name) const { return HasFloat(name) || HasColor(name) || HasTexture(name); }

void Material::SetFloat(std::string_view name, float value) {
    _floats.insert_or_assign(std::string(name), value);
    // Moves even when the value is the same as before.
    _revision = NextRevision();
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const auto found = _floats.find(name);
    return found != _floats.end() ? found->second : fallback;
}

bool Material::HasFloat(std::string_view name) const { return _floats.find(name) != _floats.end(); }

void Material::SetColor(std::string_view name, glm::vec4 color) {
    _colors.insert_or_assign(std::string(name), color);
    _revision = NextRevision();
}

glm::vec4 Material::GetColor(std::string_view name, glm::vec4 fallback) const {
    const auto found = _colors.find(name);
    return found != _colors.end() ? found->second : fallback;
}

bool Material::HasColor(std::string_view name) const { return _colors.find(name) != _colors.end(); }

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    _textures.insert_or_assign(std::string(name), std::move(texture));
    _revision = NextRevision();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const auto found = _textures.find(name);
    // Null means either missing or set but empty; HasTexture tells them apart.
    return found != _textures.end() ? found->second : nullptr;
}

bool Material::HasTexture(std::string_view name) const { return _textures.find(name) != _textures.end(); }

}  // namespace Engine
