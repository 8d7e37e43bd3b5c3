// How a surface is drawn: a shader kind and named properties. Materials are shared between
// renderers through std::shared_ptr; copying a Material makes an independent material with the
// same values (the way the game makes a coloured variant of a default material).
//
// Properties each shader kind reads (all preset to these defaults, so HasProperty is true for them):
//   Lit         _Color (1,1,1,1) × _MainTex; _Smoothness 0.2 (0 matte .. 1 glossy highlight);
//               _EmissionColor (0,0,0,1) added unlit (a warm glow).
//   Unlit       _Color (1,1,1,1) × _MainTex.
//   Sky         _FrontTex _BackTex _LeftTex _RightTex _UpTex _DownTex (see SkyFace.h),
//               _Tint (0.5,0.5,0.5,0.5), _Exposure 1, _Rotation 0 (degrees about world up).
//               Drawn colour = face texel × _Tint × 2 × _Exposure: a 0.5 grey tint is neutral.
//   BlendedSky  the Sky faces, the same six again with the suffix 2 (_FrontTex2 ...), _Blend 0
//               (0 = first sky, 1 = second), _Tint, _Exposure, _Rotation as for Sky.
//   Interface   _MainTex × vertex colour.
// A per-renderer MaterialPropertyBlock overrides _Color / _BaseColor without touching the material.
#pragma once

#include "engine/render/ShaderKind.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = {});
    Material(const Material& other);
    Material& operator=(const Material& other);

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    ShaderKind Shader() const noexcept { return _shader; }
    // Switching kind adds the new kind's default properties that are missing; others stay.
    void SetShader(ShaderKind shader);

    // The main colour, _Color.
    glm::vec4 Color() const { return GetColor("_Color"); }
    void SetColor(glm::vec4 color) { SetColor("_Color", color); }
    // The main texture, _MainTex (may be null).
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    // True when a property of that name exists, of any type.
    bool HasProperty(std::string_view name) const;

    void SetFloat(std::string_view name, float value);
    // The value, or `fallback` when there is no float of that name.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasFloat(std::string_view name) const;

    void SetColor(std::string_view name, glm::vec4 color);
    glm::vec4 GetColor(std::string_view name, glm::vec4 fallback = glm::vec4(1.0f)) const;
    bool HasColor(std::string_view name) const;

    // A texture property may hold null (set but empty).
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasTexture(std::string_view name) const;

    // Moves on every change of the material (and a copy gets its own): no two materials, and no two
    // states of one, share a value, so a renderer keeps what it worked out from a material until it
    // moves.
    std::uint64_t Revision() const noexcept { return _revision; }

    // Every property, for a renderer that uploads them.
    const std::map<std::string, float, std::less<>>& Floats() const noexcept { return _floats; }
    const std::map<std::string, glm::vec4, std::less<>>& Colors() const noexcept { return _colors; }
    const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Textures() const noexcept { return _textures; }

private:
    void AddDefaults();

    std::string _name;
    ShaderKind _shader;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, glm::vec4, std::less<>> _colors;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
    std::uint64_t _revision;
};

}  // namespace Engine
